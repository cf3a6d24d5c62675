#pragma once

#include <QQuickItem>
#include <QVariant>

#include "toolkit/ui/ContentPage.h"

namespace brevinkart {

// The list of message kinds (two entries, each a title over a detail line)
// with one on/off setting under it, titled with the message form's heading.
// All behaviour is its binding context's, a FormKindChoiceViewModel set by
// whoever opens the page (it also hands that view model its navigation, on
// which a chosen kind's form is pushed). Without a binding context the list
// is empty and the switch off.
//
// A plain content page: it resolves no view model, reports no page view and
// shows no errors.
//
// Owner: its navigation. UI thread.
class FeaturePage33 : public toolkit::ui::ContentPage {
    Q_OBJECT

public:
    FeaturePage33();

    QQuickItem* KindList() const { return kindList_; }

    // A tapped entry (a MessageKindEntry): handed to the view model, then the
    // list's selection is cleared, so that the same kind can be chosen again.
    void SelectEntry(const QVariant& entry);

private:
    QQuickItem* kindList_ = nullptr;
};

}  // namespace brevinkart
