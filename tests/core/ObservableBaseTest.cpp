/*
 * Checks how the property setters of two base classes store a value and tell others about it. A
 * setter keeps only a real change and reports it through the property's own NOTIFY signal and
 * through PropertyChanged, which carries the name. That name is either passed as text or derived
 * from the NOTIFY signal given as a member pointer. Small QObject classes expose the setters, and
 * the tests observe them with signal spies, a QML binding or a log that keeps the order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

#include "core/services/BindableBase.h"
#include "core/services/ObservableBase.h"
#include "core/services/SetPropertyHelper.h"

namespace observabletest {

// Exposes the text-named setters of ObservableBase for several value types. Its Q_OBJECT
// classmates and it are defined in a .cpp file, so the generated moc code has to be included at
// the end, after the class definitions. The QML names are lower-camel while the setters pass names
// such as Title, and TitleChanged is still found for them.
class Sample : public brevinkart::ObservableBase, public brevinkart::IDirtyTracking {
    Q_OBJECT
    Q_PROPERTY(QString title READ Title WRITE SetTitle NOTIFY TitleChanged)
    Q_PROPERTY(int count READ Count WRITE SetCount NOTIFY CountChanged)

public:
    QString Title() const { return title_; }
    bool SetTitle(const QString& value) { return SetProperty(title_, value, QStringLiteral("Title")); }
    int Count() const { return count_; }
    bool SetCount(int value) { return SetProperty(count_, value, QStringLiteral("Count")); }
    // Ratio and Shared have no Q_PROPERTY, so a change to them is announced by PropertyChanged
    // alone.
    bool SetRatio(double value) { return SetProperty(ratio_, value, QStringLiteral("Ratio")); }
    bool SetShared(std::shared_ptr<int> value) {
        return SetProperty(shared_, std::move(value), QStringLiteral("Shared"));
    }
    // Lets a test choose the reported name freely, even an empty one, while the value still goes
    // to count_.
    bool SetNamed(int value, const QString& name) { return SetProperty(count_, value, name); }

    bool IsDirty() const override { return dirty_; }
    // SetProperty reaches the flag through this override when it stores a change; tests call it
    // with false to start from a known state.
    void SetIsDirty(bool dirty) override { dirty_ = dirty; }

Q_SIGNALS:
    void TitleChanged();
    void CountChanged();

private:
    QString title_;
    int count_ = 0;
    double ratio_ = 0;
    std::shared_ptr<int> shared_;
    bool dirty_ = false;
};

// The BindableBase counterpart of Sample. It implements IDirtyTracking as well, so that a test can
// show that this base class leaves the flag alone.
class Row : public brevinkart::BindableBase, public brevinkart::IDirtyTracking {
    Q_OBJECT
    Q_PROPERTY(QString name READ Name NOTIFY NameChanged)

public:
    QString Name() const { return name_; }
    bool SetName(const QString& value) { return SetProperty(name_, value, BREVINKART_PROPERTY_NAME(Row, Name)); }
    // Stores into name_ but reports whatever property name it is given, which separates the stored
    // field from the announced name.
    bool SetNameAs(const QString& value, const QString& property) { return SetProperty(name_, value, property); }

    bool IsDirty() const override { return dirty_; }
    void SetIsDirty(bool dirty) override { dirty_ = dirty; }

    QStringList seen;

Q_SIGNALS:
    void NameChanged();

protected:
    // Notes each name before passing it on. The call to the base class is needed because that is
    // what emits PropertyChanged and the NOTIFY signal.
    void OnPropertyChanged(const QString& name) override {
        seen << name;
        BindableBase::OnPropertyChanged(name);
    }

private:
    QString name_;
    bool dirty_ = false;
};

// Properties named by their NOTIFY signals; QML names are lower-camel, as the
// view models' are.
class Typed : public brevinkart::ObservableBase, public brevinkart::IDirtyTracking {
    Q_OBJECT
    Q_PROPERTY(bool isBusy READ IsBusy NOTIFY IsBusyChanged)
    Q_PROPERTY(QString titleText READ TitleText NOTIFY TitleTextChanged)
    Q_PROPERTY(int low READ Low NOTIFY RangeChanged)
    Q_PROPERTY(int high READ High NOTIFY RangeChanged)

public:
    bool IsBusy() const { return busy_; }
    bool SetIsBusy(bool value) { return SetProperty(busy_, value, &Typed::IsBusyChanged); }
    QString TitleText() const { return title_; }
    bool SetTitleText(const QString& value) { return SetProperty(title_, value, &Typed::TitleTextChanged); }
    // Announces the property without storing anything, as a computed property would need.
    void AnnounceTitleText() { OnPropertyChanged(&Typed::TitleTextChanged); }
    int Low() const { return low_; }
    int High() const { return high_; }
    // RangeChanged belongs to both low and high, so it cannot stand for one name and the setter
    // throws.
    bool SetLow(int value) { return SetProperty(low_, value, &Typed::RangeChanged); }
    // Unrelated is a signal of the class but no property's NOTIFY signal, so no name can be
    // derived from it.
    bool SetBusyNamedByOther(bool value) { return SetProperty(busy_, value, &Typed::Unrelated); }

    bool IsDirty() const override { return dirty_; }
    void SetIsDirty(bool dirty) override { dirty_ = dirty; }

Q_SIGNALS:
    void IsBusyChanged();
    void TitleTextChanged();
    void RangeChanged();
    void Unrelated();

private:
    bool busy_ = false;
    QString title_;
    int low_ = 0;
    int high_ = 0;
    bool dirty_ = false;
};

// Uses signal-named setters on BindableBase. Its property is spelled Name with a capital, where
// those of Typed start in lower case; the reported name begins with a capital either way.
class TypedRow : public brevinkart::BindableBase {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name NOTIFY NameChanged)

public:
    QString Name() const { return name_; }
    bool SetName(const QString& value) { return SetProperty(name_, value, &TypedRow::NameChanged); }
    void AnnounceName() { OnPropertyChanged(&TypedRow::NameChanged); }

    QStringList seen;

Q_SIGNALS:
    void NameChanged();

protected:
    using BindableBase::OnPropertyChanged;
    // Overriding the text overload would hide the base class overload that takes a signal, and
    // AnnounceName would no longer compile; the using-declaration above keeps both visible.
    void OnPropertyChanged(const QString& name) override {
        seen << name;
        BindableBase::OnPropertyChanged(name);
    }

private:
    QString name_;
};

}  // namespace observabletest

namespace {

using observabletest::Row;
using observabletest::Sample;
using observabletest::Typed;
using observabletest::TypedRow;

// Records, in order, the NOTIFY signals of `typed` (as "notify") and the
// names that its PropertyChanged carries. `log` must outlive `typed`.
void Record(Typed& typed, QStringList& log) {
    // Both NOTIFY signals write the same word, so the log shows where a signal came relative to
    // the name, and the name that follows tells which property it was.
    const auto notified = [&log] { log.append(QStringLiteral("notify")); };
    QObject::connect(&typed, &Typed::IsBusyChanged, notified);
    QObject::connect(&typed, &Typed::TitleTextChanged, notified);
    QObject::connect(&typed, &Typed::PropertyChanged, [&log](const QString& name) { log.append(name); });
}

TEST(ObservableBase, SetPropertyStoresAndNotifiesOnlyRealChanges) {
    const auto shared = std::make_shared<int>(1);
    // One setter call and its expected outcome. An empty arrange means a fresh Sample, and name is
    // read only when changes is true.
    struct Case {
        const char* what;
        std::function<void(Sample&)> arrange;
        std::function<bool(Sample&)> act;
        bool changes;
        const char* name;
    };
    // Equality here is not plain operator==. QString compares null and empty as equal, yet going
    // from one to the other counts as a change; NaN differs from itself, yet NaN to NaN does not.
    // Shared pointers compare by object, so two separate ints holding 1 are different values.
    const Case cases[] = {
        {"same number", {}, [](Sample& s) { return s.SetCount(0); }, false, nullptr},
        {"new number", {}, [](Sample& s) { return s.SetCount(5); }, true, "Count"},
        {"null text to null", {}, [](Sample& s) { return s.SetTitle(QString()); }, false, nullptr},
        {"null text to empty", {}, [](Sample& s) { return s.SetTitle(QStringLiteral("")); }, true, "Title"},
        {"empty text to null", [](Sample& s) { s.SetTitle(QStringLiteral("")); },
         [](Sample& s) { return s.SetTitle(QString()); }, true, "Title"},
        {"equal text, other instance", [](Sample& s) { s.SetTitle(QStringLiteral("milk")); },
         [](Sample& s) { return s.SetTitle(QString::fromLatin1("milk")); }, false, nullptr},
        {"NaN to NaN", [](Sample& s) { s.SetRatio(std::nan("")); }, [](Sample& s) { return s.SetRatio(std::nan("")); },
         false, nullptr},
        {"same object", [&](Sample& s) { s.SetShared(shared); }, [&](Sample& s) { return s.SetShared(shared); }, false,
         nullptr},
        {"equal but other object", [&](Sample& s) { s.SetShared(shared); },
         [](Sample& s) { return s.SetShared(std::make_shared<int>(1)); }, true, "Shared"},
        {"empty name passed through", {}, [](Sample& s) { return s.SetNamed(3, QString()); }, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sample sample;
        // Calling an empty std::function would throw, hence the test first.
        if (c.arrange) c.arrange(sample);
        // The arranging setter may have set the flag already. Clearing it, and attaching the spy
        // only now, makes both results describe the act step alone.
        sample.SetIsDirty(false);
        QSignalSpy changed(&sample, &Sample::PropertyChanged);
        EXPECT_EQ(c.act(sample), c.changes);
        EXPECT_EQ(sample.IsDirty(), c.changes);
        // A wrong count ends the test here, before at(0) could read from an empty spy.
        ASSERT_EQ(changed.count(), c.changes ? 1 : 0);
        if (c.changes) {
            EXPECT_EQ(changed.at(0).at(0).toString(), QString::fromUtf8(c.name));
        }
    }
}

TEST(ObservableBase, NotifySignalsReachQmlBindings) {
    Sample sample;
    QSignalSpy titleChanged(&sample, &Sample::TitleChanged);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(
        "import QtQml\nQtObject { property QtObject source\n"
        "property string seen: source ? source.title + '/' + source.count : '' }",
        QUrl());
    // The source is set as the object is created, so the binding can be checked at once. The
    // caller owns the result, and being declared last it is destroyed before the component, the
    // engine and the sample.
    std::unique_ptr<QObject> watcher(
        component.createWithInitialProperties({{"source", QVariant::fromValue<QObject*>(&sample)}}));
    ASSERT_TRUE(watcher) << component.errorString().toStdString();
    // A null title reads as empty text in QML and the count is 0, which gives "/0".
    EXPECT_EQ(watcher->property("seen").toString(), QStringLiteral("/0"));

    sample.SetTitle(QStringLiteral("bread"));
    sample.SetCount(2);
    EXPECT_EQ(titleChanged.count(), 1);
    EXPECT_EQ(watcher->property("seen").toString(), QStringLiteral("bread/2"));

    // An announced dependent change and an "everything changed" reach QML too.
    QSignalSpy countChanged(&sample, &Sample::CountChanged);
    // The first call names one property. The empty name stands for all of them, so it raises
    // CountChanged again and TitleChanged too: countChanged gets 2, and titleChanged, which
    // already had 1 from SetTitle, also reaches 2.
    sample.OnPropertyChanged(QStringLiteral("Count"));
    sample.OnPropertyChanged(QString());
    EXPECT_EQ(countChanged.count(), 2);
    EXPECT_EQ(titleChanged.count(), 2);
}

TEST(ObservableBase, ClearedHandlersHearNothingButValuesAreStillStored) {
    Sample sample;
    int calls = 0;
    // Three handlers, so that clearing has to remove more than the first or the last one.
    for (int i = 0; i < 3; ++i)
        QObject::connect(&sample, &Sample::PropertyChanged, [&calls](const QString&) { ++calls; });
    sample.ClearPropertyChangedHandlers();
    EXPECT_TRUE(sample.SetCount(7));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(sample.Count(), 7);
    EXPECT_TRUE(sample.IsDirty());
    sample.ClearPropertyChangedHandlers();  // none attached: nothing happens
}

TEST(SetPropertyHelper, WorksForAClassWithItsOwnHandlers) {
    struct Plain {
        int value = 0;
    } plain;
    QStringList names;
    // Plain is no QObject. The helper is given a callable and the sender instead of emitting a
    // signal, and the field is passed by reference so that it can be updated in place.
    std::function<void(Plain*, const QString&)> handlers = [&](Plain*, const QString& name) { names << name; };
    EXPECT_TRUE(brevinkart::SetPropertyHelper::SetProperty(handlers, &plain, plain.value, 4, QStringLiteral("Value")));
    EXPECT_FALSE(brevinkart::SetPropertyHelper::SetProperty(handlers, &plain, plain.value, 4, QStringLiteral("Value")));
    // An empty callable is accepted: 5 is stored without a report, which is why names still holds
    // just the one entry from storing 4.
    std::function<void(Plain*, const QString&)> none;
    EXPECT_TRUE(brevinkart::SetPropertyHelper::SetProperty(none, &plain, plain.value, 5, QStringLiteral("Value")));
    EXPECT_EQ(plain.value, 5);
    EXPECT_EQ(names, QStringList{QStringLiteral("Value")});
}

TEST(BindableBase, OverriddenNotificationSeesEveryChangeAndNoDirtyFlag) {
    Row row;
    QSignalSpy nameChanged(&row, &Row::NameChanged);
    QSignalSpy changed(&row, &Row::PropertyChanged);
    EXPECT_TRUE(row.SetName(QStringLiteral("Oslo")));
    EXPECT_FALSE(row.SetName(QStringLiteral("Oslo")));
    // The changed name reaches the override and PropertyChanged like any other, so those count 2
    // while NameChanged stays at 1.
    EXPECT_TRUE(row.SetNameAs(QStringLiteral("Bergen"), QStringLiteral("Other")));
    EXPECT_EQ(row.seen, (QStringList{QStringLiteral("Name"), QStringLiteral("Other")}));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(nameChanged.count(), 1);  // "Other" names no property: no NOTIFY signal
    EXPECT_FALSE(row.IsDirty());
}

TEST(ObservableBase, TypedSetterEmitsTheNotifySignalThenTheDescribedNameOnce) {
    // Declared before typed, so it is destroyed after it and the handlers never hold a dangling
    // reference.
    QStringList log;
    Typed typed;
    Record(typed, log);

    EXPECT_TRUE(typed.SetIsBusy(true));
    EXPECT_TRUE(typed.IsDirty());
    EXPECT_EQ(log, (QStringList{QStringLiteral("notify"), QStringLiteral("IsBusy")}));

    // The second call of a class and signal answers from the cache: same name.
    log.clear();
    // Clears the flag left by the first change before the equal value is tried.
    typed.SetIsDirty(false);
    EXPECT_FALSE(typed.SetIsBusy(true));
    EXPECT_TRUE(typed.SetTitleText(QStringLiteral("")));  // null to empty is a change, as in the string form
    EXPECT_TRUE(typed.SetIsBusy(false));
    typed.AnnounceTitleText();
    // Three pairs from four calls: the repeated true adds nothing, the title change, the change
    // back to false and the bare announcement add a notify and a name each.
    EXPECT_EQ(log, (QStringList{QStringLiteral("notify"), QStringLiteral("TitleText"), QStringLiteral("notify"),
                                QStringLiteral("IsBusy"), QStringLiteral("notify"), QStringLiteral("TitleText")}));
    EXPECT_FALSE(typed.IsBusy());

    // A second object of the class gets the same names.
    QStringList otherLog;
    Typed other;
    Record(other, otherLog);
    other.SetIsBusy(true);
    EXPECT_EQ(otherLog, (QStringList{QStringLiteral("notify"), QStringLiteral("IsBusy")}));
}

TEST(ObservableBase, TypedSetterRefusesASignalThatNamesNoSingleProperty) {
    Typed typed;
    QSignalSpy changed(&typed, &Typed::PropertyChanged);
    // Refused at the first call, equal value or not, before anything is stored.
    for (bool value : {false, true}) {
        try {
            typed.SetBusyNamedByOther(value);
            ADD_FAILURE() << "a signal that is no NOTIFY signal was taken";
        } catch (const std::logic_error& error) {
            // The message names the signal and the reason, so that a wrong pointer in a setter can
            // be found from the exception alone.
            EXPECT_THAT(error.what(), ::testing::HasSubstr("Unrelated()"));
            EXPECT_THAT(error.what(), ::testing::HasSubstr("no property"));
        }
    }
    EXPECT_THROW(typed.SetLow(3), std::logic_error) << "RangeChanged is the NOTIFY signal of two properties";
    // Nothing may be half done after a refusal: values, flag and PropertyChanged are all as they
    // were.
    EXPECT_FALSE(typed.IsBusy());
    EXPECT_EQ(typed.Low(), 0);
    EXPECT_FALSE(typed.IsDirty());
    EXPECT_EQ(changed.count(), 0);
}

TEST(BindableBase, TypedSetterGoesThroughTheOverridableNotification) {
    TypedRow row;
    QSignalSpy nameChanged(&row, &TypedRow::NameChanged);
    QSignalSpy changed(&row, &TypedRow::PropertyChanged);
    EXPECT_TRUE(row.SetName(QStringLiteral("Oslo")));
    EXPECT_FALSE(row.SetName(QStringLiteral("Oslo")));
    row.AnnounceName();
    // The first entry comes from the stored change and the second from AnnounceName; the equal
    // value in between is not reported.
    EXPECT_EQ(row.seen, (QStringList{QStringLiteral("Name"), QStringLiteral("Name")}));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(nameChanged.count(), 2);
}

}  // namespace

#include "ObservableBaseTest.moc"
