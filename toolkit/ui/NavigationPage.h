#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/ui/Accent.h"
#include "toolkit/ui/Completion.h"
#include "toolkit/ui/Page.h"

class QParallelAnimationGroup;

namespace toolkit::ui {

// A stack of pages under a navigation bar (title, back button, toolbar
// items of the page on top), with a second stack of modal pages drawn over
// everything. Pages slide in from the right and modal pages up from the
// bottom; every operation finishes when its page is on screen. Pages can be
// inserted and removed anywhere in the stack.
//
// Hooks: when the page on screen changes, the one leaving gets Disappearing
// first, then the one arriving gets Appearing (only while this navigation
// page is itself on screen).
//
// A page whose background colour is not opaque lets the page below it show
// through: that page stays drawn (still told Disappearing), at rest under it,
// for as long as the page above keeps such a background.
class NavigationPage : public toolkit::ui::Page {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor barBackgroundColor READ BarBackgroundColor WRITE SetBarBackgroundColor NOTIFY BarColorsChanged)
    Q_PROPERTY(QColor barTextColor READ BarTextColor WRITE SetBarTextColor NOTIFY BarColorsChanged)
    Q_PROPERTY(toolkit::ui::Page* currentPage READ CurrentPage NOTIFY StackChanged)
    Q_PROPERTY(bool canGoBack READ CanGoBack NOTIFY StackChanged)
    Q_PROPERTY(QString backButtonText READ BackButtonText NOTIFY BackButtonTextChanged)
    Q_PROPERTY(bool showsMenuButton READ ShowsMenuButton NOTIFY ShowsMenuButtonChanged)
    Q_PROPERTY(int depth READ Depth NOTIFY StackChanged)

public:
    explicit NavigationPage(QQuickItem* parent = nullptr);
    // `root` becomes the first page of the stack (and is owned from now on).
    explicit NavigationPage(Page* root, QQuickItem* parent = nullptr);
    ~NavigationPage() override;

    QColor BarBackgroundColor() const { return barBackgroundColor_; }
    void SetBarBackgroundColor(const QColor& color);
    QColor BarTextColor() const { return barTextColor_; }
    void SetBarTextColor(const QColor& color);

    QList<Page*> NavigationStack() const { return stack_; }
    QList<Page*> ModalStack() const { return modal_; }
    Page* RootPage() const { return stack_.isEmpty() ? nullptr : stack_.first(); }
    // Top of the navigation stack (modal pages not counted).
    Page* CurrentPage() const { return stack_.isEmpty() ? nullptr : stack_.last(); }
    int Depth() const { return static_cast<int>(stack_.size()); }
    bool CanGoBack() const { return stack_.size() > 1; }
    QString BackButtonText() const;

    // Pushes `page` on top; it must not be held by any container yet.
    QCoro::Task<void> PushAsync(Page* page, bool animated = true);
    // Pops the top page (nothing, answering nullptr, when only the root is
    // left). The popped page is deleted once control is back in the event
    // loop: use the answer right away or not at all.
    QCoro::Task<Page*> PopAsync(bool animated = true);
    // Pops every page above the root.
    QCoro::Task<void> PopToRootAsync(bool animated = true);
    // Puts `page` over everything (navigation bar included).
    QCoro::Task<void> PushModalAsync(Page* page, bool animated = true);
    // Takes the top modal page away (deleted as with PopAsync). Throws
    // std::logic_error when there is no modal page.
    QCoro::Task<Page*> PopModalAsync(bool animated = true);
    // Inserts `page` right below `before`, which must be on the stack.
    void InsertPageBefore(Page* page, Page* before);
    // Takes `page` out of the stack wherever it is and deletes it; the page
    // below the top comes on screen when the top page is removed. Throws when
    // the page is not on the stack or is the only page.
    void RemovePage(Page* page);

    // Set by a menu/detail page that holds this one as its detail: the root
    // page then shows a button that opens the menu.
    void SetMenuButtonAllowed(bool allowed);
    bool ShowsMenuButton() const { return menuButtonAllowed_ && stack_.size() == 1; }

    // The navigation bar's back button: the page on top may handle it,
    // otherwise it is popped.
    Q_INVOKABLE void goBack();
    // The navigation bar's menu button.
    Q_INVOKABLE void openMenu();

Q_SIGNALS:
    void BarColorsChanged();
    void StackChanged();
    void BackButtonTextChanged();
    void ShowsMenuButtonChanged();
    void MenuButtonClicked();
    // After a page was pushed (or inserted) or popped (or removed).
    void Pushed(toolkit::ui::Page* page);
    void Popped(toolkit::ui::Page* page);

protected:
    void OnEnteredWindow() override;
    bool OnBackButtonPressed() override;
    QList<Page*> ShownChildren() const override;
    void LayoutChildren(const QRectF& bounds) override;

private:
    struct Move {
        QPointer<Page> page;
        QPointF from;
        QPointF to;
    };
    struct Transition;

    void Adopt(Page* page, QQuickItem* area);
    void CheckNewPage(Page* page, const char* operation) const;
    // The page drawn on top: the top modal page, else the top of the stack.
    Page* VisibleTop() const;
    // Hooks for a change of the page on screen.
    void SwapShown(Page* leaving, Page* arriving);
    // Runs `moves` (at once when not animated), then `settle` (hooks), then
    // finishes `done`, then `release` (pages taken out are let go last, so
    // whoever awaits `done` still gets them).
    void StartTransition(std::vector<Move> moves, bool animated, std::function<void()> settle, Completion<void> done,
                         std::function<void()> release);
    // StartTransition with the settling every change of the stack ends with: the covered pages
    // are brought up to date and `leaving` (if still there) hands the screen to the page now on
    // top. The completion finishes once the moves have run.
    Completion<void> MoveToTop(std::vector<Move> moves, bool animated, QPointer<Page> leaving,
                               std::function<void()> release);
    // Ends a running transition at once, so a new operation starts from a
    // settled stack.
    void CompleteTransition();
    void StackMutated();
    void Forget(Page* page);
    // Draws each page of the stack, and of the modal stack, that every page
    // above it lets show through, at rest; hides the others. Only between
    // transitions.
    void UpdateCoveredPages();

    QColor barBackgroundColor_ = AccentColor();
    QColor barTextColor_{Qt::white};
    QList<Page*> stack_;
    QList<Page*> modal_;
    std::unique_ptr<Transition> transition_;
    bool menuButtonAllowed_ = false;
    QQuickItem* chrome_ = nullptr;
    QQuickItem* stackArea_ = nullptr;
    QQuickItem* modalArea_ = nullptr;
    QList<QMetaObject::Connection> backTextWatch_;
};

}  // namespace toolkit::ui
