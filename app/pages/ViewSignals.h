#pragma once

#include <QVariant>
#include <functional>

class QObject;

namespace brevinkart {

// How a page hears its view tree: the tree's root declares a lower-camel
// signal for each thing the user does (`signal scanTapped()`,
// `signal itemTapped(var item)`), and the page runs its own code or a view
// model's command on it. View trees so never read a command object, which
// qmllint cannot type, and pages keep every decision in C++.

// Runs `action` each time `view` raises its signal `name`, with the signal's
// one argument, or an invalid QVariant for a signal without arguments. The
// connection ends with `view`. Throws std::logic_error naming the signal when
// `view` has no signal of that name with at most one argument.
void OnViewSignal(QObject& view, const char* name, std::function<void(const QVariant&)> action);

}  // namespace brevinkart
