#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

namespace brevinkart::controls {

// What the entry info cell does; EntryInfoCell.qml draws it: a band with a record's name, the
// looked-up text of its number (today's opening hours of the store with that number), its
// caption and an information icon, 80 high whatever record it shows. The record is a gadget or
// an object with `Name`, `Id` and `Info1` (the caption). `selectedIndex` is kept for whoever
// sets it; the cell neither reads nor changes it. A tap on the icon does nothing. UI thread.
class EntryInfoCellBase : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant bindingContext READ BindingContext WRITE SetBindingContext NOTIFY BindingContextChanged)
    Q_PROPERTY(int selectedIndex READ SelectedIndex WRITE SetSelectedIndex NOTIFY SelectedIndexChanged)
    Q_PROPERTY(QString titleText READ TitleText NOTIFY BindingContextChanged)
    Q_PROPERTY(QString lookupText READ LookupText NOTIFY BindingContextChanged)
    Q_PROPERTY(QString captionText READ CaptionText NOTIFY BindingContextChanged)
    Q_PROPERTY(QColor cellColor READ CellColor CONSTANT)
    Q_PROPERTY(QColor bandColor READ BandColor CONSTANT)
    Q_PROPERTY(QColor textColor READ TextColor CONSTANT)
    Q_PROPERTY(QFont titleFont READ TitleFont CONSTANT)
    Q_PROPERTY(QFont lookupFont READ LookupFont CONSTANT)
    Q_PROPERTY(QFont captionFont READ CaptionFont CONSTANT)
    Q_PROPERTY(QUrl infoIcon READ InfoIcon CONSTANT)

public:
    static constexpr qreal CellHeight = 80;
    // Around the looked-up text.
    static inline const QString LookupFormat = QStringLiteral("({0})");

    using Lookup = std::function<QString(const QVariant&)>;

    // Looks texts up with the application's LookupTextConverter (its services from the service
    // resolver, at the first look-up).
    explicit EntryInfoCellBase(QQuickItem* parent = nullptr);
    // Looks texts up with `lookup`.
    EntryInfoCellBase(Lookup lookup, QQuickItem* parent = nullptr);

    QVariant BindingContext() const { return bindingContext_; }
    // Sets the record and the cell's height to CellHeight, every time.
    void SetBindingContext(const QVariant& value);
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int value);

    QString TitleText() const;
    // The composite around the looked-up text; empty without a record or a text.
    QString LookupText() const;
    QString CaptionText() const;

    static QColor CellColor();
    static QColor BandColor();
    static QColor TextColor();
    static QFont TitleFont();
    static QFont LookupFont();
    static QFont CaptionFont();
    static QUrl InfoIcon();

    Q_INVOKABLE void iconTapped() {}

    // A member of a gadget or an object held in a QVariant; none when there is no such member.
    static QVariant MemberOf(const QVariant& record, const char* name);

Q_SIGNALS:
    void BindingContextChanged();
    void SelectedIndexChanged();

private:
    Lookup lookup_;
    QVariant bindingContext_;
    int selectedIndex_ = -1;
};

}  // namespace brevinkart::controls
