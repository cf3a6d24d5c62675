#pragma once

#include <QCoroTask>

#include "app/pages/FeaturePage01Base.h"

namespace brevinkart {

// The card connection form: the card number (typed or scanned), the card's
// code and the button that connects the card. After a connection the view
// model opens the card's page or the card list, and this page takes itself
// off the navigation stack, so that going back skips the form.
//
// Each time the page is shown it hands its view model two actions: the
// message alert (ErrorText with one button) and its own removal from the
// stack. It reports no page view. A failure of the view model asks whether
// to try again (the view model's RetryCommand); dismissing it keeps the form
// as it was.
//
// Owner: its navigation; owns its view model. UI thread.
class FeaturePage01 : public FeaturePage01Base {
    Q_OBJECT

public:
    FeaturePage01();

    void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) override;

protected:
    void OnAppearing() override;

private:
    QCoro::Task<void> ShowErrorTextAsync();
};

}  // namespace brevinkart
