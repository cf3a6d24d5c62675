/*
 * Derives an information icon from whether a value is present.
 */
#include "app/controls/InfoIconModel.h"

#include "app/shell/IconFiles.h"

namespace brevinkart::controls {

void InfoIconModel::SetContent(const QVariant& value) {
    // QVariant finds int 1 equal to double 1.0, so the types are compared too.
    if (value == content_ && value.metaType() == content_.metaType()) return;
    content_ = value;
    Q_EMIT ContentChanged();
}

QString InfoIconModel::Icon() const {
    const bool set = content_.isValid() && !content_.isNull();
    return set ? IconFiles::InfoIcon : QString();
}

}  // namespace brevinkart::controls
