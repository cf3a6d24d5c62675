/*
 * Shows a stack of pages and, above it, a pile of modal ones, and slides them in and out. An
 * operation first ends a transition still running, then changes stack_ or modal_ and emits its
 * signals, and only then starts the slide, so the lists are ahead of what is on screen. MoveToTop
 * hands the moves to StartTransition; CompleteTransition puts the pages at their end positions,
 * settles visibility and appearing messages, resolves the Completion that the coroutine awaits,
 * and releases popped pages. Inserting and removing a page skip the slide.
 */
#include "toolkit/ui/NavigationPage.h"

#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <stdexcept>

#include "toolkit/async/FireAndForget.h"
#include "toolkit/data/PropertySetter.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"

namespace toolkit::ui {

namespace {

constexpr int kSlideMilliseconds = 300;
// How far the page underneath moves while another slides over it, as a
// share of the width: it trails behind instead of being pushed out whole.
constexpr double kTrailingShare = 0.3;

std::string Name(const Page* page) { return page->TypeName().toStdString(); }

// A background that is not opaque shows the page below.
bool LetsThrough(const Page* page) { return page->BackgroundColor().alpha() < 255; }

// From the top down: a page is drawn while every page above it lets through.
void ShowUncovered(const QList<Page*>& pages) {
    // The top page is always drawn. With A below B below C and only B opaque, C and B are drawn
    // and A is hidden.
    bool uncovered = true;
    for (auto i = pages.size() - 1; i >= 0; --i) {
        Page* page = pages.at(i);
        // A page that trailed away under a push is brought back to 0; the top page's position is
        // not touched.
        if (i < pages.size() - 1) page->setPosition(QPointF(0, 0));
        page->setVisible(uncovered);
        uncovered = uncovered && LetsThrough(page);
    }
}

}  // namespace

// One change of pages under way. transition_ holds at most one, and CompleteTransition uses it up.
struct NavigationPage::Transition {
    QParallelAnimationGroup* animation = nullptr;
    std::vector<Move> moves;
    // Runs once the pages are at their end positions, before done is resolved.
    std::function<void()> settle;
    Completion<void> done;
    // Runs last and gives up popped pages; empty for a push.
    std::function<void()> release;
};

NavigationPage::NavigationPage(QQuickItem* parent) : Page(parent) {
    chrome_ = CreateItem(ToolkitQmlUrl(QStringLiteral("NavigationPageChrome.qml")), this);
    stackArea_ = chrome_->findChild<QQuickItem*>(QStringLiteral("stackArea"));
    modalArea_ = chrome_->findChild<QQuickItem*>(QStringLiteral("modalArea"));
    if (!stackArea_ || !modalArea_) throw std::logic_error("NavigationPageChrome.qml lacks its page areas");
}

NavigationPage::NavigationPage(Page* root, QQuickItem* parent) : NavigationPage(parent) {
    CheckNewPage(root, "start with");
    // The root is placed without a transition, so no slide and no Pushed signal come with it.
    Adopt(root, stackArea_);
    stack_.append(root);
    StackMutated();
}

NavigationPage::~NavigationPage() {
    // Whoever awaits a running transition is let go; the pages go with us.
    if (transition_) {
        // With transition_ empty, a CompleteTransition set off by stop() returns at once. settle
        // and release are not run.
        auto transition = std::move(transition_);
        if (transition->animation) transition->animation->stop();
        transition->done.SetResult();
    }
    // The bar's bindings read this page; they go before it is half gone.
    delete chrome_;
    chrome_ = nullptr;
}

void NavigationPage::SetBarBackgroundColor(const QColor& color) {
    toolkit::SetProperty(this, barBackgroundColor_, color, &NavigationPage::BarColorsChanged);
}

void NavigationPage::SetBarTextColor(const QColor& color) {
    toolkit::SetProperty(this, barTextColor_, color, &NavigationPage::BarColorsChanged);
}

QString NavigationPage::BackButtonText() const {
    if (stack_.size() < 2) return {};
    const Page* previous = stack_.at(stack_.size() - 2);
    // An empty but non-null back title is used as it is; only a null one falls back to the page's
    // title.
    return previous->BackButtonTitle().isNull() ? previous->Title() : previous->BackButtonTitle();
}

void NavigationPage::CheckNewPage(Page* page, const char* operation) const {
    // Null is ruled out first because the later checks read the page.
    if (!page) throw std::invalid_argument(std::string("cannot ") + operation + " a null page");
    if (page == this) throw std::invalid_argument(std::string("a navigation page cannot ") + operation + " itself");
    if (stack_.contains(page) || modal_.contains(page))
        throw std::invalid_argument(Name(page) + " is already on this navigation page");
    if (Page* owner = page->ParentPage())
        throw std::invalid_argument(Name(page) + " already belongs to " + Name(owner));
}

void NavigationPage::Adopt(Page* page, QQuickItem* area) {
    page->setParent(this);
    page->PlaceIn(area);
    page->setVisible(true);
    connect(page, &QObject::destroyed, this, [this, page] { Forget(page); });
    connect(page, &Page::BackgroundColorChanged, this, [this] {
        // During a slide this would snap the lower pages back to 0 and could hide them; settle
        // does the update at the end.
        if (!transition_) UpdateCoveredPages();
    });
}

// Called from the page's destroyed signal, so the pointer serves only for comparing.
void NavigationPage::Forget(Page* page) {
    // A page deleted by someone else leaves its place; what was under it shows.
    const bool inStack = stack_.removeOne(page);
    const bool inModal = modal_.removeOne(page);
    // A popped page has left both lists before it is released, so its end changes nothing here.
    if (!inStack && !inModal) return;
    // Shown directly, because the full update below has to wait while a slide is running.
    if (Page* top = CurrentPage()) top->setVisible(true);
    if (!modal_.isEmpty()) modal_.last()->setVisible(true);
    if (!transition_) UpdateCoveredPages();
    StackMutated();
}

void NavigationPage::UpdateCoveredPages() {
    // The two lists are worked out separately, so an opaque modal page does not hide the stack
    // under it.
    ShowUncovered(stack_);
    ShowUncovered(modal_);
}

// A modal page lies over the stack, so the last one counts as the shown page.
Page* NavigationPage::VisibleTop() const {
    if (!modal_.isEmpty()) return modal_.last();
    return CurrentPage();
}

void NavigationPage::SwapShown(Page* leaving, Page* arriving) {
    // The same page on both sides means that the change happened beneath a modal page, which stays
    // on show.
    if (leaving == arriving || !IsAppeared()) return;
    if (leaving) leaving->SendDisappearing();
    if (arriving) arriving->SendAppearing();
}

QList<Page*> NavigationPage::ShownChildren() const {
    if (Page* top = VisibleTop()) return {top};
    return {};
}

// Follows a change of either list. The back text comes from the page second from the top, so just
// that one is watched.
void NavigationPage::StackMutated() {
    // Kept connections would go on announcing titles of pages that are no longer the one to go
    // back to.
    for (const auto& connection : backTextWatch_) QObject::disconnect(connection);
    backTextWatch_.clear();
    if (stack_.size() >= 2) {
        Page* previous = stack_.at(stack_.size() - 2);
        backTextWatch_.append(connect(previous, &Page::TitleChanged, this, &NavigationPage::BackButtonTextChanged));
        backTextWatch_.append(
            connect(previous, &Page::BackButtonTitleChanged, this, &NavigationPage::BackButtonTextChanged));
    }
    Q_EMIT StackChanged();
    Q_EMIT BackButtonTextChanged();
    Q_EMIT ShowsMenuButtonChanged();
}

// Expects no other transition to be running; the operations see to that by calling
// CompleteTransition first.
void NavigationPage::StartTransition(std::vector<Move> moves, bool animated, std::function<void()> settle,
                                     Completion<void> done, std::function<void()> release) {
    auto transition = std::make_unique<Transition>();
    transition->moves = std::move(moves);
    transition->settle = std::move(settle);
    transition->done = std::move(done);
    transition->release = std::move(release);
    // With nothing to animate the change still goes through CompleteTransition, so positions,
    // settle, result and release are handled the same way.
    if (!animated || transition->moves.empty()) {
        transition_ = std::move(transition);
        CompleteTransition();
        return;
    }
    auto* group = new QParallelAnimationGroup(this);
    for (const Move& move : transition->moves) {
        if (!move.page) continue;
        move.page->setPosition(move.from);
        // x and y get an animation each; in one parallel group of equal durations they finish
        // together.
        for (const char* axis : {"x", "y"}) {
            auto* animation = new QPropertyAnimation(move.page, axis, group);
            const bool horizontal = axis[0] == 'x';
            animation->setStartValue(horizontal ? move.from.x() : move.from.y());
            animation->setEndValue(horizontal ? move.to.x() : move.to.y());
            animation->setDuration(kSlideMilliseconds);
            animation->setEasingCurve(QEasingCurve::OutCubic);
            group->addAnimation(animation);
        }
    }
    transition->animation = group;
    // Stored before the start, since CompleteTransition does nothing while transition_ is empty.
    transition_ = std::move(transition);
    connect(group, &QAbstractAnimation::finished, this, [this] { CompleteTransition(); });
    group->start();
}

// The leaving page is fixed before the slide, while VisibleTop is asked at its end. The transition
// keeps one copy of done and the caller awaits the other.
Completion<void> NavigationPage::MoveToTop(std::vector<Move> moves, bool animated, QPointer<Page> leaving,
                                           std::function<void()> release) {
    Completion<void> done;
    StartTransition(
        std::move(moves), animated,
        [this, leaving] {
            UpdateCoveredPages();
            SwapShown(leaving, VisibleTop());
        },
        done, std::move(release));
    return done;
}

// Reached both when the slide ends and when a new operation cuts it short; in the second case the
// pages jump to their end positions.
void NavigationPage::CompleteTransition() {
    if (!transition_) return;
    // Taken first: the hooks below may start the next operation.
    auto transition = std::move(transition_);
    if (transition->animation) {
        // Disconnected first so that stop() cannot call back here. The group is deleted later
        // because this may be running inside its own finished signal.
        transition->animation->disconnect(this);
        transition->animation->stop();
        transition->animation->deleteLater();
    }
    for (const Move& move : transition->moves)
        if (move.page) move.page->setPosition(move.to);
    if (transition->settle) transition->settle();
    transition->done.SetResult();
    if (transition->release) transition->release();
}

// A QCoro::Task starts at once, so the page is on the stack when the call returns and just the
// slide is awaited. A refused page surfaces as an exception when the task is awaited.
QCoro::Task<void> NavigationPage::PushAsync(Page* page, bool animated) {
    CheckNewPage(page, "push");
    CompleteTransition();
    QPointer<Page> leaving = VisibleTop();
    QPointer<Page> below = CurrentPage();
    Adopt(page, stackArea_);
    stack_.append(page);
    StackMutated();
    Q_EMIT Pushed(page);

    std::vector<Move> moves;
    // Beneath a modal page, or as the first page, a push has no moves and completes at once.
    const bool covered = !modal_.isEmpty();
    if (below && !covered) {
        // At a width of 400 the new page slides from 400 to 0 while an opaque one makes the old
        // page trail from 0 to -120.
        moves = {{page, QPointF(width(), 0), QPointF(0, 0)}};
        // A page that shows what is below keeps it in place.
        if (!LetsThrough(page)) moves.push_back({below, QPointF(0, 0), QPointF(-width() * kTrailingShare, 0)});
    }
    const Completion<void> done = MoveToTop(std::move(moves), animated, leaving, {});
    co_await done.Task();
}

// Gives nullptr when there is no page above the root, and also when this page or the popped one is
// gone after the wait.
QCoro::Task<Page*> NavigationPage::PopAsync(bool animated) {
    CompleteTransition();
    if (stack_.size() <= 1) co_return nullptr;
    QPointer<Page> leaving = VisibleTop();
    // Off the list from here on but still alive, as the slide needs it until release.
    Page* popped = stack_.takeLast();
    Page* revealed = stack_.last();
    // An opaque page above kept it hidden, so it must show before the slide uncovers it.
    revealed->setVisible(true);
    StackMutated();
    Q_EMIT Popped(popped);

    std::vector<Move> moves;
    if (modal_.isEmpty()) {
        moves = {{popped, QPointF(0, 0), QPointF(width(), 0)}};
        // What showed through the popped page is in place already.
        if (!LetsThrough(popped)) moves.push_back({revealed, QPointF(-width() * kTrailingShare, 0), QPointF(0, 0)});
    } else {
        // No longer in stack_, so UpdateCoveredPages would not hide it.
        popped->setVisible(false);
    }
    QPointer<Page> poppedGuard = popped;
    // This page may be deleted during the wait, and its destructor then resolves done; the code
    // after co_await must not touch members.
    QPointer<NavigationPage> self = this;
    const Completion<void> done =
        MoveToTop(std::move(moves), animated, leaving, [poppedGuard] { Release(poppedGuard); });
    co_await done.Task();
    co_return self ? poppedGuard.data() : nullptr;
}

QCoro::Task<void> NavigationPage::PopToRootAsync(bool animated) {
    CompleteTransition();
    if (stack_.size() <= 1) co_return;
    QPointer<Page> leaving = VisibleTop();
    QList<QPointer<Page>> removed;
    // Starts above the root: of A, B, C, the pages B and C go, and Popped is later emitted for B
    // before C.
    for (qsizetype i = 1; i < stack_.size(); ++i) removed.append(stack_.at(i));
    Page* top = stack_.last();
    Page* root = stack_.first();
    stack_.resize(1);
    root->setVisible(true);
    StackMutated();
    for (const auto& page : removed) Q_EMIT Popped(page);

    std::vector<Move> moves;
    if (modal_.isEmpty()) {
        // Only the top page slides off; the pages between it and the root are released with it at
        // the end.
        moves = {{top, QPointF(0, 0), QPointF(width(), 0)}};
        if (!LetsThrough(top)) moves.push_back({root, QPointF(-width() * kTrailingShare, 0), QPointF(0, 0)});
    }
    const Completion<void> done = MoveToTop(std::move(moves), animated, leaving, [removed] {
        for (const auto& page : removed) Release(page);
    });
    co_await done.Task();
}

QCoro::Task<void> NavigationPage::PushModalAsync(Page* page, bool animated) {
    CheckNewPage(page, "push");
    CompleteTransition();
    QPointer<Page> leaving = VisibleTop();
    Adopt(page, modalArea_);
    modal_.append(page);
    StackMutated();
    Q_EMIT Pushed(page);

    // Slides up from the bottom edge while what lies below stays put: at a height of 800, y runs
    // from 800 to 0.
    const Completion<void> done = MoveToTop({{page, QPointF(0, height()), QPointF(0, 0)}}, animated, leaving, {});
    co_await done.Task();
}

QCoro::Task<Page*> NavigationPage::PopModalAsync(bool animated) {
    CompleteTransition();
    // Unlike PopAsync, an empty pile is an error here, and the awaiting caller gets the exception.
    if (modal_.isEmpty()) throw std::logic_error("there is no modal page to pop");
    Page* popped = modal_.takeLast();
    if (!modal_.isEmpty()) modal_.last()->setVisible(true);
    StackMutated();
    Q_EMIT Popped(popped);

    QPointer<Page> poppedGuard = popped;
    QPointer<NavigationPage> self = this;
    // The popped page was the one on show, so its guard also serves as the leaving page. release
    // runs after settle, so the page can still be sent Disappearing.
    const Completion<void> done = MoveToTop({{popped, QPointF(0, 0), QPointF(0, height())}}, animated, poppedGuard,
                                            [poppedGuard] { Release(poppedGuard); });
    co_await done.Task();
    co_return self ? poppedGuard.data() : nullptr;
}

// The new page always ends up below another, so the shown page stays the same and no Appearing is
// sent.
void NavigationPage::InsertPageBefore(Page* page, Page* before) {
    CheckNewPage(page, "insert");
    const auto index = stack_.indexOf(before);
    if (!before || index < 0)
        throw std::invalid_argument("cannot insert " + Name(page) + " before a page that is not on the stack");
    CompleteTransition();
    Adopt(page, stackArea_);
    stack_.insert(index, page);
    // Adopt made the page visible; this hides it again if an opaque page lies above.
    UpdateCoveredPages();
    StackMutated();
}

void NavigationPage::RemovePage(Page* page) {
    if (!page || !stack_.contains(page))
        throw std::invalid_argument((page ? Name(page) : std::string("a null page")) +
                                    " is not on the navigation stack");
    if (stack_.size() == 1) throw std::invalid_argument("cannot remove " + Name(page) + ", the only page on the stack");
    CompleteTransition();
    // A page further down is not the shown one, so taking it out needs no Disappearing.
    if (page != stack_.last()) {
        stack_.removeOne(page);
        UpdateCoveredPages();
        StackMutated();
        Q_EMIT Popped(page);
        Release(page);
        return;
    }
    // Taken before the removal so that SwapShown can compare. With a modal page up, both sides are
    // that page and nothing is sent.
    QPointer<Page> leaving = VisibleTop();
    stack_.removeLast();
    UpdateCoveredPages();
    StackMutated();
    Q_EMIT Popped(page);
    SwapShown(leaving, VisibleTop());
    Release(page);
}

void NavigationPage::SetMenuButtonAllowed(bool allowed) {
    toolkit::SetProperty(this, menuButtonAllowed_, allowed, &NavigationPage::ShowsMenuButtonChanged);
}

void NavigationPage::goBack() {
    // The button acts on the stack, so it does nothing while a modal page is up.
    if (!modal_.isEmpty() || !CanGoBack()) return;
    // A page that returns true has dealt with the press itself and stays.
    if (CurrentPage()->SendBackButtonPressed()) return;
    toolkit::FireAndForget(PopAsync(true));
}

void NavigationPage::openMenu() { Q_EMIT MenuButtonClicked(); }

// Asks the shown page first, then closes the top modal page, then pops the stack. False tells the
// caller that the press was not used.
bool NavigationPage::OnBackButtonPressed() {
    if (Page* top = VisibleTop(); top && top->SendBackButtonPressed()) return true;
    if (!modal_.isEmpty()) {
        // The pop is not awaited, so the press counts as handled before the slide ends.
        toolkit::FireAndForget(PopModalAsync(true));
        return true;
    }
    if (!CanGoBack()) return false;
    toolkit::FireAndForget(PopAsync(true));
    return true;
}

void NavigationPage::LayoutChildren(const QRectF& bounds) {
    // chrome_ is null until the constructor has created it.
    if (!chrome_) return;
    chrome_->setPosition(bounds.topLeft());
    chrome_->setSize(bounds.size());
}

// Hands this page to the chrome, whose bindings read it.
void NavigationPage::OnEnteredWindow() { chrome_->setProperty("navigation", QVariant::fromValue(this)); }

}  // namespace toolkit::ui
