#pragma once

#include <QMetaType>
#include <QString>
#include <exception>

namespace brevinkart {

// One failure of a view model on its way to the page: the text the page's
// alert shows, the failure itself (may be null) and extra data for the error
// report (guarded execution leaves it empty).
struct ViewModelErrorEventArgs {
    QString Message;
    std::exception_ptr Exception;
    QString Details;

    // The innermost failure of a chain made with std::throw_with_nested; the
    // failure itself when it carries none; null for null.
    std::exception_ptr Innermost() const;
};

}  // namespace brevinkart

Q_DECLARE_METATYPE(brevinkart::ViewModelErrorEventArgs)
