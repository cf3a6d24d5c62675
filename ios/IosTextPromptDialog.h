#pragma once

#include "app/shell/TextPromptService.h"

namespace brevinkart::ios {

// The text prompt as the toolkit's prompt alert, with the string table's too-long and too-short
// alerts. Shown through the current alert presenter (the application's overlays).
class IosTextPromptDialog final : public TextPromptService {
public:
    QCoro::Task<std::optional<QString>> PromptAsync(Request request) override;
};

}  // namespace brevinkart::ios
