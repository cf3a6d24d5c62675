#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>

namespace toolkit::ui {

class NavigationPage;
class Page;

// A page's way into the navigation that holds it (the nearest navigation
// page above it). Every call looks the navigation page up afresh, so the
// object can be handed out (to a view model) before the page is pushed.
// Operations throw std::logic_error when the page is in no navigation page.
class NavigationProxy : public QObject {
    Q_OBJECT

public:
    explicit NavigationProxy(Page& page);

    // The navigation page, or nullptr while the page is in none.
    NavigationPage* Find() const;

    QCoro::Task<void> PushAsync(Page* page, bool animated = true);
    QCoro::Task<Page*> PopAsync(bool animated = true);
    QCoro::Task<void> PopToRootAsync(bool animated = true);
    QCoro::Task<void> PushModalAsync(Page* page, bool animated = true);
    QCoro::Task<Page*> PopModalAsync(bool animated = true);
    void InsertPageBefore(Page* page, Page* before);
    void RemovePage(Page* page);

    // Empty while the page is in no navigation page.
    QList<Page*> NavigationStack() const;
    QList<Page*> ModalStack() const;

private:
    NavigationPage& Require() const;

    Page& page_;
};

}  // namespace toolkit::ui
