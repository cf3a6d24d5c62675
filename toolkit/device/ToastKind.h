#pragma once

namespace toolkit {

// The kinds of toast, with the codes callers use.
enum class ToastKind { Information = 0, Success = 1, Warning = 3 };

}  // namespace toolkit
