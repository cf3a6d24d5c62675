/*
 * Asks for a text in a loop until it fits the length limits or the prompt is cancelled. Each
 * refusal shows an alert, waits for it to close and then brings the prompt back. The request is
 * taken by value, so it stays alive across these waits.
 */
#include "ios/IosTextPromptDialog.h"

#include "app/shell/StringResources.h"
#include "toolkit/text/Format.h"
#include "toolkit/ui/Alerts.h"

namespace brevinkart::ios {

namespace {

// The alert that says why a text was refused; its one button leads back to the prompt.
toolkit::ui::AlertRequest LengthAlert(const QString& title, const QString& format, int limit) {
    toolkit::ui::AlertRequest alert;
    alert.Kind = toolkit::ui::AlertKind::Alert;
    alert.Title = title;
    alert.Message = toolkit::Format(format, limit);
    alert.Cancel = StringResources::PromptErrorButtonText();
    return alert;
}

}  // namespace

QCoro::Task<std::optional<QString>> IosTextPromptDialog::PromptAsync(Request request) {
    toolkit::ui::AlertRequest prompt;
    prompt.Kind = toolkit::ui::AlertKind::Prompt;
    prompt.Title = request.Title;
    prompt.Message = request.Message;
    prompt.Accept = request.Accept;
    prompt.Cancel = request.Cancel;
    for (;;) {
        // Present gets a copy to consume, because the prompt is needed again after a refusal.
        toolkit::ui::AlertRequest shown = prompt;
        const toolkit::ui::AlertAnswer answer = co_await toolkit::ui::CurrentAlertPresenter().Present(std::move(shown));
        // Cancelling gives no value, which callers can tell from an accepted empty text.
        if (!answer.Accepted) co_return std::nullopt;
        const QString text = answer.Text;
        toolkit::ui::AlertRequest refusal;
        // A MaxLength of 0 means no upper limit, and both limits are inclusive: with 2 and 5, "a"
        // and "abcdef" are refused while "ab" and "abcde" pass. The size counts UTF-16 units, so
        // an emoji can count as two or more.
        if (request.MaxLength != 0 && text.size() > request.MaxLength)
            refusal = LengthAlert(StringResources::PromptTooLongTitle(), StringResources::PromptTooLongMessage(),
                                  request.MaxLength);
        else if (text.size() < request.MinLength)
            refusal = LengthAlert(StringResources::PromptTooShortTitle(), StringResources::PromptTooShortMessage(),
                                  request.MinLength);
        else
            co_return text;
        co_await toolkit::ui::CurrentAlertPresenter().Present(std::move(refusal));
        // The prompt comes back with the refused text, ready to be corrected.
        prompt.InitialText = text;
    }
}

}  // namespace brevinkart::ios
