#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

namespace brevinkart {

// Asks the customer for one line of text whose length lies within limits.
class TextPromptService {
public:
    struct Request {
        QString Title;
        QString Message;
        QString Accept;
        QString Cancel;
        int MinLength = 0;
        int MaxLength = 0;  // 0: no maximum
    };

    virtual ~TextPromptService() = default;

    // Shows the prompt until the customer accepts a text within the limits (a text outside them
    // is explained in an alert, after which the prompt comes back with it) or cancels. Answers
    // the accepted text, no value on cancel.
    virtual QCoro::Task<std::optional<QString>> PromptAsync(Request request) = 0;
};

}  // namespace brevinkart
