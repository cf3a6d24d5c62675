#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>

#include "toolkit/ui/Page.h"

namespace toolkit::ui {

// A page made of child pages, one of which is current (tabs, carousel).
// The first child added becomes current. Changing the current page tells
// the one leaving (Disappearing) before the one arriving (Appearing).
class MultiPage : public toolkit::ui::Page {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("use TabbedPage or CarouselPage")
    Q_PROPERTY(QList<QObject*> pages READ PageObjects NOTIFY ChildrenChanged)
    Q_PROPERTY(int count READ Count NOTIFY ChildrenChanged)
    Q_PROPERTY(toolkit::ui::Page* currentPage READ CurrentPage WRITE SetCurrentPage NOTIFY CurrentPageChanged)
    Q_PROPERTY(int currentIndex READ CurrentIndex WRITE SetCurrentIndex NOTIFY CurrentPageChanged)

public:
    explicit MultiPage(QQuickItem* parent = nullptr);

    QList<Page*> Children() const { return children_; }
    int Count() const { return static_cast<int>(children_.size()); }
    // Adds a page that no container holds yet; this page owns it from now on.
    void AddChild(Page* page);
    void InsertChild(int index, Page* page);
    // Takes a child out and deletes it; its neighbour becomes current.
    void RemoveChild(Page* page);

    Page* CurrentPage() const { return current_; }
    // Throws std::invalid_argument when `page` is not a child.
    void SetCurrentPage(Page* page);
    int CurrentIndex() const { return static_cast<int>(children_.indexOf(current_)); }
    // Throws std::out_of_range for an index outside the children.
    void SetCurrentIndex(int index);

    QList<QObject*> PageObjects() const;

Q_SIGNALS:
    void ChildrenChanged();
    void CurrentPageChanged();

protected:
    // Around a change of the current page (not when the first child arrives).
    virtual void OnCurrentPageChanging() {}
    virtual void OnCurrentPageChanged() {}
    // Where a child is drawn; called when it is added.
    virtual void PlaceChild(Page* page) = 0;
    // Called after the children or the current page changed.
    virtual void ChildrenRearranged() {}
    QList<Page*> ShownChildren() const override;

private:
    void MakeCurrent(Page* page);

    QList<Page*> children_;
    Page* current_ = nullptr;
};

}  // namespace toolkit::ui
