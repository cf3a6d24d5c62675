/*
 * Copies same-named properties between two kinds of object described by Qt meta-objects. Register
 * works out once which properties pair up, and Copy replays that list for each object, so a pair
 * of types must be registered before it is copied. A shared mutex lets copies run side by side
 * while a registration waits for them.
 */
#include "toolkit/mapping/ObjectMapper.h"

#include <QVariant>
#include <mutex>

namespace toolkit {
namespace {

// Whether every value of `from` can be stored in `to` unchanged.
bool Compatible(QMetaType from, QMetaType to) {
    if (from == to) return true;
    switch (from.id()) {
        case QMetaType::Int:
            return to.id() == QMetaType::LongLong || to.id() == QMetaType::Double;
        case QMetaType::Float:
            return to.id() == QMetaType::Double;
        default:
            // Includes qint64 to double, which can round: 9007199254740993 (2^53 + 1) would become
            // 9007199254740992.
            return false;
    }
}

}  // namespace

void ObjectMapper::Register(const QMetaObject& source, const QMetaObject& target, const QList<QByteArray>& excluded) {
    // An unknown excluded name throws before anything is stored, so an earlier mapping for the
    // pair survives.
    for (const QByteArray& name : excluded) {
        if (target.indexOfProperty(name.constData()) < 0) {
            throw std::invalid_argument("ObjectMapper: " + std::string(target.className()) + " has no property " +
                                        name.toStdString());
        }
    }
    std::vector<PropertyPair> pairs;
    for (int i = 0; i < target.propertyCount(); ++i) {
        const QMetaProperty to = target.property(i);
        if (!to.isWritable() || excluded.contains(QByteArray(to.name()))) continue;
        const int index = source.indexOfProperty(to.name());
        if (index < 0) continue;
        const QMetaProperty from = source.property(index);
        // A pair whose types do not fit is skipped without an error, and the target property keeps
        // its value.
        if (!from.isReadable() || !Compatible(from.metaType(), to.metaType())) continue;
        pairs.push_back({from, to});
    }
    std::unique_lock lock(mutex_);
    // Registering the same pair again replaces its list. The direction counts: the reverse copy
    // needs its own registration.
    mappings_[{&source, &target}] = std::move(pairs);
}

bool ObjectMapper::IsRegistered(const QMetaObject& source, const QMetaObject& target) const {
    std::shared_lock lock(mutex_);
    return mappings_.count({&source, &target}) != 0;
}

void ObjectMapper::Copy(const QMetaObject& sourceType, Object source, const QMetaObject& targetType,
                        Object target) const {
    // Held for the whole copy because the loop walks the stored list; a property accessor must
    // therefore not call Register on this mapper.
    std::shared_lock lock(mutex_);
    const auto mapping = mappings_.find({&sourceType, &targetType});
    if (mapping == mappings_.end()) {
        throw MappingError("ObjectMapper: no mapping is registered from " + std::string(sourceType.className()) +
                           " to " + std::string(targetType.className()));
    }
    for (const PropertyPair& pair : mapping->second) {
        QVariant value = source.isQObject ? pair.source.read(static_cast<QObject*>(source.address))
                                          : pair.source.readOnGadget(source.address);
        // Only the widenings Compatible accepts get here, such as int 7 becoming double 7.0.
        if (value.metaType() != pair.target.metaType()) value.convert(pair.target.metaType());
        if (target.isQObject) {
            pair.target.write(static_cast<QObject*>(target.address), value);
        } else {
            pair.target.writeOnGadget(target.address, value);
        }
    }
}

}  // namespace toolkit
