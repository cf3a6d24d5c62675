#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace toolkit::ui {

enum class AlertKind {
    Alert,        // a message with one button
    Confirm,      // a message with an accept and a cancel button
    ActionSheet,  // a list of choices with an optional destructive one and a cancel button
    Prompt,       // a message with one line of text to enter
};

// What a page asks the user. Texts left empty are not shown.
struct AlertRequest {
    AlertKind Kind = AlertKind::Alert;
    QString Title;
    QString Message;
    QString Accept;
    QString Cancel;
    QString Destruction;
    QStringList Buttons;
    QString Placeholder;
    QString InitialText;
};

// What the user answered: Accepted for the accept button of a confirmation or
// a prompt; Button is the text of the pressed button (the cancel text when
// the sheet was dismissed); Text is what was typed into a prompt. Index is the
// position in Buttons of the sheet button pressed, -1 for any other answer (two
// buttons may carry the same text, or the cancel text).
struct AlertAnswer {
    bool Accepted = false;
    QString Button;
    QString Text;
    int Index = -1;
};

// Shows alerts and answers them. The application draws them as overlays on
// its window; tests install one that records the requests and answers them.
class IAlertPresenter {
public:
    virtual ~IAlertPresenter() = default;
    virtual QCoro::Task<AlertAnswer> Present(AlertRequest request) = 0;
};

// The presenter installed with SetAlertPresenter, else the running
// application's overlays. Throws std::logic_error when there is neither.
IAlertPresenter& CurrentAlertPresenter();

// Installs a presenter in place of the application's; nullptr removes it.
// The caller keeps ownership and removes it before destroying it.
void SetAlertPresenter(IAlertPresenter* presenter);

}  // namespace toolkit::ui
