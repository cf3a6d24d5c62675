#pragma once

#include <QString>

#include "app/pages/FeaturePage32Base.h"
#include "toolkit/ui/ToolbarItem.h"

namespace brevinkart {

// The message form: the kind line (the title of the view model's Kind, set
// by the opener after the page is built), the sender's name, a contact text
// and the message, with Cancel and Send (Send also in the toolbar).
//
// Sending and closing are the view model's. A failed send (no answer, or a
// non-success answer of the web service) keeps the page and its texts and
// asks whether to try again; trying again sends again. Cancel while a send
// runs does nothing, so the page beneath is never taken off with it. Each
// appearance reports two page views: the page's class name, then
// PageViewName().
//
// Owner: its navigation; owns its view model. UI thread.
class FeaturePage32 : public FeaturePage32Base {
    Q_OBJECT

public:
    FeaturePage32();

    // The fixed name of the form's second page view.
    static QString PageViewName();

    toolkit::ui::ToolbarItem* SendItem() const { return sendItem_; }

    // The Cancel button: closes the form, unless a send is running.
    void Cancel();

    void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) override;

protected:
    void OnAppearing() override;

private:
    toolkit::ui::ToolbarItem* sendItem_ = nullptr;
};

}  // namespace brevinkart
