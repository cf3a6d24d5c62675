/*
 * Keeps an ordered list of child pages and a pointer to the current one. Changes of the current
 * page go through MakeCurrent, apart from two cases that set current_ themselves: removing the
 * only child, and a child being destroyed while still listed. ChildrenRearranged runs before
 * CurrentPageChanged, so a subclass has caught up by the time QML reads the current page again.
 */
#include "toolkit/ui/MultiPage.h"

#include <stdexcept>

namespace toolkit::ui {

MultiPage::MultiPage(QQuickItem* parent) : Page(parent) {}

void MultiPage::AddChild(Page* page) { InsertChild(Count(), page); }

void MultiPage::InsertChild(int index, Page* page) {
    if (!page) throw std::invalid_argument(TypeName().toStdString() + ": cannot add a null page");
    if (page == this || children_.contains(page))
        throw std::invalid_argument(page->TypeName().toStdString() + " is already a page of " +
                                    TypeName().toStdString());
    if (Page* owner = page->ParentPage())
        throw std::invalid_argument(page->TypeName().toStdString() + " already belongs to " +
                                    owner->TypeName().toStdString());
    // An index equal to the size is valid and appends. This is the last check, so a refused page
    // has changed nothing.
    if (index < 0 || index > children_.size())
        throw std::out_of_range(TypeName().toStdString() + ": page position " + std::to_string(index) +
                                " is outside 0.." + std::to_string(children_.size()));
    page->setParent(this);
    children_.insert(index, page);
    // The page is already being torn down when destroyed arrives, so the handler only compares its
    // address.
    connect(page, &QObject::destroyed, this, [this, page] {
        // A page that RemoveChild has taken out is no longer found, and nothing is announced
        // twice.
        if (!children_.removeOne(page)) return;
        if (current_ == page) current_ = children_.isEmpty() ? nullptr : children_.first();
        ChildrenRearranged();
        Q_EMIT ChildrenChanged();
        Q_EMIT CurrentPageChanged();
    });
    PlaceChild(page);
    Q_EMIT ChildrenChanged();
    if (!current_) {
        MakeCurrent(page);
    } else {
        ChildrenRearranged();
        Q_EMIT CurrentPageChanged();  // the index of the current page may have moved
    }
}

void MultiPage::RemoveChild(Page* page) {
    const auto index = children_.indexOf(page);
    if (!page || index < 0)
        throw std::invalid_argument((page ? page->TypeName().toStdString() : std::string("a null page")) +
                                    " is not a page of " + TypeName().toStdString());
    if (page == current_) {
        // Of A, B, C, removing the current B picks C, removing the current C picks B, and a sole
        // page leaves none.
        Page* next = children_.size() == 1          ? nullptr
                     : index + 1 < children_.size() ? children_.at(index + 1)
                                                    : children_.at(index - 1);
        if (next) {
            // Done while the page is still in children_, so it gets its Disappearing before the
            // neighbour gets Appearing.
            SetCurrentPage(next);
        } else {
            if (IsAppeared()) page->SendDisappearing();
            current_ = nullptr;
        }
    }
    children_.removeOne(page);
    ChildrenRearranged();
    Q_EMIT ChildrenChanged();
    // Emitted even if the current page stayed, as its index may have dropped by one.
    Q_EMIT CurrentPageChanged();
    // Comes last, so no step above works on a page already given up.
    Release(page);
}

void MultiPage::SetCurrentPage(Page* page) {
    if (page == current_) return;
    if (!page || !children_.contains(page))
        throw std::invalid_argument((page ? page->TypeName().toStdString() : std::string("a null page")) +
                                    " is not a page of " + TypeName().toStdString());
    MakeCurrent(page);
}

void MultiPage::SetCurrentIndex(int index) {
    if (index < 0 || index >= children_.size())
        throw std::out_of_range(TypeName().toStdString() + ": page " + std::to_string(index) + " does not exist (" +
                                std::to_string(children_.size()) + " pages)");
    SetCurrentPage(children_.at(index));
}

// Callers make sure that the page is a child and not already the current one.
void MultiPage::MakeCurrent(Page* page) {
    Page* leaving = current_;
    if (leaving) OnCurrentPageChanging();
    current_ = page;
    ChildrenRearranged();
    Q_EMIT CurrentPageChanged();
    if (leaving) OnCurrentPageChanged();
    if (IsAppeared()) {
        if (leaving) leaving->SendDisappearing();
        page->SendAppearing();
    }
}

QList<QObject*> MultiPage::PageObjects() const {
    QList<QObject*> objects;
    for (Page* page : children_) objects.append(page);
    return objects;
}

QList<Page*> MultiPage::ShownChildren() const {
    if (current_) return {current_};
    return {};
}

}  // namespace toolkit::ui
