/*
 * A dialog for typing a list's name, either for a new list or for an existing one identified by
 * sourceText_. Whether sourceText_ is empty decides the mode: it controls when the entry gets the
 * focus and what a retry does. For an existing list the view model loads the name and its signal
 * fills the entry; submit then cleans the typed text and hands it to the save command. Callbacks
 * that may outlive the page hold it through a QPointer.
 */
#include "app/pages/FeaturePage05.h"

#include <QPointer>
#include <QTextBoundaryFinder>

#include "app/shell/StringResources.h"
#include "app/shell/ui/PageRoutines.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/Device.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/device/IToastNotifier.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

namespace {

QCoro::Task<void> NoWork() { co_return; }

// The page must not be null on the call, as it is used at once; the dismiss handler checks it
// first.
QCoro::Task<void> PopPageAsync(QPointer<FeaturePage05> page) {
    auto popping = page->Navigation().PopAsync();
    co_await std::move(popping);
}

}  // namespace

FeaturePage05::FeaturePage05(QQuickItem* parent) : FeaturePage05Base(parent), sourceText_(QLatin1String("")) {
    Build(StringResources::FeaturePage05NewTitle());
}

FeaturePage05::FeaturePage05(const QString& sourceText, QQuickItem* parent) : FeaturePage05Base(parent) {
    // Connected before the load starts, so that its result cannot be missed.
    connect(ViewModel(), &FeatureViewModel04::SharedListLoaded, this,
            [this](QObject*, const SingleValueItem& item) { OnSharedListLoaded(item); });
    sourceText_ = sourceText;
    Build(StringResources::FeaturePage05EditTitle());
    ViewModel()->loadSharedList(sourceText_);
}

void FeaturePage05::Build(const QString& title) {
    SetBackgroundColor(DimmedBackground);
    SetPadding(QMarginsF(5, 20, 5, 20));
    // This call fills the three item pointers, so the lines that use them must come after it.
    toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("FeaturePage05View.qml")),
        {toolkit::ui::Named(QStringLiteral("TitleLabel"), titleLabel_),
         toolkit::ui::Named(QStringLiteral("PromptLabel"), promptLabel_),
         toolkit::ui::Named(QStringLiteral("NameEntry"), nameEntry_)});
    titleLabel_->setProperty("text", title);
    promptLabel_->setProperty("text", StringResources::FeaturePage05PromptText());
    SetBackButtonTitle(EmptyBackButtonTitle());
    // The view model's request for the name: the entry is where it is typed.
    ViewModel()->ShowNameInputAction = [this] { FocusEntry(); };
}

// Counts characters as the user sees them, so a letter with a combining accent or an emoji of
// several code units counts once and is not split. Outer blanks are removed first and do not use
// up the limit: with maxLength 3, "  abcde " becomes "abcde", the third boundary is at position 3,
// and "abc" is returned.
QString FeaturePage05::CleanName(const QString& text, int maxLength) {
    const QString trimmed = text.trimmed();
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, trimmed);
    int count = 0;
    while (characters.toNextBoundary() >= 0) {
        if (++count == maxLength) return trimmed.left(characters.position());
    }
    return trimmed;
}

void FeaturePage05::submit() {
    FeatureViewModel04* viewModel = ViewModel();
    // A second tap during a running save or load is dropped, not queued.
    if (viewModel->IsBusy()) return;
    const QString text = nameEntry_->property("text").toString();
    // A name of blanks only is no name.
    const QString name = CleanName(text);
    if (name.isEmpty()) return;
    viewModel->SaveCommand()->Execute(name);
}

void FeaturePage05::close() { ViewModel()->CloseCommand()->Execute(); }

void FeaturePage05::OnAppearing() {
    // No page view is reported for this dialog.
    QPointer<FeaturePage05> self(this);
    ViewModel()->ShowWarningAction = [self] {
        if (self) toolkit::FireAndForget(self->ShowWarningAsync());
    };
    // With a source text the focus waits for the loaded name, which OnSharedListLoaded puts in
    // first.
    if (sourceText_.isEmpty()) FocusEntry();
}

void FeaturePage05::OnSharedListLoaded(const SingleValueItem& item) {
    QPointer<FeaturePage05> self(this);
    // Copied because item is only a reference, while the posted function may run after this call
    // has returned and the page has gone.
    const QVariant value = item.Value;
    toolkit::Device::BeginInvokeOnMainThread([self, value] {
        if (!self) return;
        // A null value leaves the entry's text as it is, but the entry still gets the focus.
        if (!value.isNull()) self->nameEntry_->setProperty("text", value.toString());
        self->FocusEntry();
    });
}

QCoro::Task<void> FeaturePage05::ShowWarningAsync() {
    auto toasts = ServiceResolver::Resolve<toolkit::IToastNotifier>();
    auto showing = toasts->Notify(toolkit::ToastKind::Warning, StringResources::FeaturePage05WarningTitle(),
                                  QLatin1String(""), WarningToastSeconds, {}, true);
    co_await std::move(showing);
}

void FeaturePage05::FocusEntry() { nameEntry_->forceActiveFocus(); }

void FeaturePage05::OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) {
    FeaturePage05Base::OnViewModelError(sender, args);
    QPointer<FeaturePage05> self(this);
    PostRetryAlert(
        *this, args,
        [self] {
            // Only the load can be repeated from here; a page for a new list has nothing to load,
            // so its retry just closes the alert and keeps the typed name.
            if (self && !self->sourceText_.isEmpty()) return self->ViewModel()->LoadSharedListAsync(self->sourceText_);
            return NoWork();
        },
        [self] { return self ? PopPageAsync(self) : NoWork(); });
}

}  // namespace brevinkart
