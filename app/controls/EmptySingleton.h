#pragma once

#include <QObject>

namespace brevinkart::controls {

// One shared object that stands for "nothing to show" where a binding context must be an
// object. It has no members besides its instance, created on first use.
class EmptySingleton : public QObject {
    Q_OBJECT

public:
    static EmptySingleton& Instance();

private:
    EmptySingleton() = default;
};

}  // namespace brevinkart::controls
