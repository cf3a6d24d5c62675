/*
 * Turns a record held in a QVariant into the texts and styling a cell binds to. The three text
 * getters call MemberOf with a fixed member name and cache nothing, so each read goes back to the
 * record. They share one change signal, which SetBindingContext emits; a record changed in place
 * does not refresh them.
 */
#include "app/controls/EntryInfoCellBase.h"

#include <QLoggingCategory>
#include <QMetaProperty>
#include <exception>
#include <memory>

#include "app/controls/Converters.h"
#include "app/shell/IconFiles.h"
#include "app/shell/ThemeColors.h"
#include "app/shell/ThemeMetrics.h"
#include "app/shell/ui/AppStyles.h"
#include "toolkit/data/PropertySetter.h"
#include "toolkit/text/Format.h"

namespace brevinkart::controls {

namespace {
Q_LOGGING_CATEGORY(lcCell, "brevinkart.controls.entryinfocell")
}

EntryInfoCellBase::EntryInfoCellBase(QQuickItem* parent)
    : EntryInfoCellBase(
          [converter = std::shared_ptr<LookupTextConverter>()](const QVariant& id) mutable {
              // Made at the first look-up and then reused. The shared pointer keeps the lambda
              // copyable, which std::function requires.
              if (!converter) converter = std::make_shared<LookupTextConverter>();
              return converter->Convert(id);
          },
          parent) {}

EntryInfoCellBase::EntryInfoCellBase(Lookup lookup, QQuickItem* parent)
    : QQuickItem(parent), lookup_(std::move(lookup)) {
    setImplicitHeight(CellHeight);
}

void EntryInfoCellBase::SetBindingContext(const QVariant& value) {
    bindingContext_ = value;
    setHeight(CellHeight);
    // Emitted without comparing, so setting an equal record again makes bindings repeat the
    // look-up.
    Q_EMIT BindingContextChanged();
}

void EntryInfoCellBase::SetSelectedIndex(int value) {
    toolkit::SetProperty(this, selectedIndex_, value, &EntryInfoCellBase::SelectedIndexChanged);
}

QVariant EntryInfoCellBase::MemberOf(const QVariant& record, const char* name) {
    if (!record.isValid() || record.isNull()) return {};
    // Objects are read through the meta-object system's property(), which gives an invalid
    // QVariant for an unknown name; gadgets need the index look-up below.
    if (record.metaType().flags() & QMetaType::PointerToQObject) {
        QObject* object = record.value<QObject*>();
        return object ? object->property(name) : QVariant();
    }
    const QMetaObject* meta = record.metaType().metaObject();
    // Plain values such as an int or a string have no meta-object and so no members.
    if (!meta) return {};
    const int index = meta->indexOfProperty(name);
    return index < 0 ? QVariant() : meta->property(index).readOnGadget(record.constData());
}

QString EntryInfoCellBase::TitleText() const { return MemberOf(bindingContext_, "Name").toString(); }

QString EntryInfoCellBase::LookupText() const {
    const QVariant id = MemberOf(bindingContext_, "Id");
    if (!id.isValid()) return {};
    QString text;
    try {
        text = lookup_(id);
    } catch (const std::exception& error) {
        // Read by a binding: a failure shows no text and is logged.
        qCWarning(lcCell) << "no text for the record number" << id << ":" << error.what();
        return {};
    }
    // An empty text stays empty instead of showing bare brackets; "9-17" becomes "(9-17)".
    return text.isEmpty() ? QString() : toolkit::Format(LookupFormat, text);
}

QString EntryInfoCellBase::CaptionText() const { return MemberOf(bindingContext_, "Info1").toString(); }

QColor EntryInfoCellBase::CellColor() { return ThemeColors::ThemeColor07; }
QColor EntryInfoCellBase::BandColor() { return ThemeColors::ThemeColor15; }
QColor EntryInfoCellBase::TextColor() { return ThemeColors::ThemeColor05; }
QFont EntryInfoCellBase::TitleFont() { return AppStyles::ToFont(ThemeMetrics::ThemeFont06); }
QFont EntryInfoCellBase::LookupFont() { return AppStyles::ToFont(ThemeMetrics::ThemeFont10); }
QFont EntryInfoCellBase::CaptionFont() { return AppStyles::ToFont(ThemeMetrics::ThemeFont08); }
QUrl EntryInfoCellBase::InfoIcon() { return IconFiles::Url(IconFiles::InfoIcon); }

}  // namespace brevinkart::controls
