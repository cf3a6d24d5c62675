#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QCoroTask>
#include <QString>

#include "app/pages/FeaturePage05Base.h"
#include "app/viewmodels/SingleValueItem.h"

namespace brevinkart {

// The dialog that saves a product list under a name: a white form (title, prompt, name entry, save
// and close buttons) over the dimmed page beneath, or a white busy panel while a shared list loads.
// Made without a text it creates a new empty list; made with the identifier of a shared list it
// loads that list first, proposes its name and saves a copy.
//
// A name is trimmed and cut to MaxNameLength characters (never inside a character) before it is
// handed on; a blank name or a tap while the view model is busy does nothing. A failure shows the
// retry alert: retry loads the shared list again, dismiss closes the page; what was typed stays.
//
// Owner and thread: owned by the navigation that holds it; UI thread.
class FeaturePage05 : public brevinkart::FeaturePage05Base {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pages are made by the page factory")

public:
    static constexpr int MaxNameLength = 60;
    static constexpr double WarningToastSeconds = 2.0;
    // The dimmed background the page beneath shows through.
    static inline const QColor DimmedBackground = QColor(0, 0, 0, 128);

    // A new empty list.
    explicit FeaturePage05(QQuickItem* parent = nullptr);
    // A copy of the shared list `sourceText` (its identifier); starts loading it.
    explicit FeaturePage05(const QString& sourceText, QQuickItem* parent = nullptr);

    QString SourceText() const { return sourceText_; }
    QQuickItem* TitleLabel() const { return titleLabel_; }
    QQuickItem* PromptLabel() const { return promptLabel_; }
    QQuickItem* NameEntry() const { return nameEntry_; }

    // `text` trimmed, then cut to at most `maxLength` characters (a character the user sees is
    // kept whole or left out whole).
    static QString CleanName(const QString& text, int maxLength = MaxNameLength);

    // The save button: hands the entry's cleaned name to SaveCommand, unless the view model is
    // busy or the name is blank.
    Q_INVOKABLE void submit();
    // The close button.
    Q_INVOKABLE void close();

    void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) override;

protected:
    // Each time the page shows: the view model's warning shows a toast here; a page for a new list
    // puts the cursor into the entry.
    void OnAppearing() override;

private:
    void Build(const QString& title);
    void OnSharedListLoaded(const SingleValueItem& item);
    QCoro::Task<void> ShowWarningAsync();
    void FocusEntry();

    QString sourceText_;
    QQuickItem* titleLabel_ = nullptr;
    QQuickItem* promptLabel_ = nullptr;
    QQuickItem* nameEntry_ = nullptr;
};

}  // namespace brevinkart
