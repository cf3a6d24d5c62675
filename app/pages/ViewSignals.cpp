/*
 * Connects a signal known only by its name at run time to a C++ callable. The view's meta-object
 * is searched for the signal, whose parameter count then picks one of the relay's two slots. The
 * relay holds the callable and lives as a child of the view.
 */
#include "app/pages/ViewSignals.h"

#include <QMetaMethod>
#include <QObject>
#include <stdexcept>
#include <string>

namespace brevinkart {

namespace {

// Carries one signal of a view tree to its page's action; a child of the view.
class ViewSignalRelay : public QObject {
    Q_OBJECT

public:
    ViewSignalRelay(QObject& view, std::function<void(const QVariant&)> action)
        : QObject(&view), action_(std::move(action)) {}

public Q_SLOTS:
    void Relay() { action_(QVariant()); }
    void RelayValue(const QVariant& value) { action_(value); }

private:
    std::function<void(const QVariant&)> action_;
};

}  // namespace

void OnViewSignal(QObject& view, const char* name, std::function<void(const QVariant&)> action) {
    const QMetaObject* type = view.metaObject();
    for (int i = 0; i < type->methodCount(); ++i) {
        const QMetaMethod signal = type->method(i);
        if (signal.methodType() != QMetaMethod::Signal || signal.name() != name) continue;
        // The first signal of that name decides: with two or more parameters the search ends in
        // the throw below, even if a later overload would fit.
        if (signal.parameterCount() > 1) break;
        auto* relay = new ViewSignalRelay(view, std::move(action));
        // A single argument has to be a QVariant, as a QML var parameter is; with another type,
        // such as int, the connect fails and the function throws.
        const char* slot = signal.parameterCount() == 0 ? "Relay()" : "RelayValue(QVariant)";
        const QMetaMethod target = relay->metaObject()->method(relay->metaObject()->indexOfSlot(slot));
        if (!QObject::connect(&view, signal, relay, target)) {
            delete relay;
            break;
        }
        return;
    }
    throw std::logic_error(std::string("the view tree has no signal '") + name + "' with at most one argument");
}

}  // namespace brevinkart

#include "ViewSignals.moc"
