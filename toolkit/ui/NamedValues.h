#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace toolkit::ui {

// Named font sizes of the view trees, in points.
enum class NamedSize { Default, Micro, Small, Medium, Large };

// Where an element sits along one axis of its layout cell, and whether it
// also takes a share of the layout's spare room (the ...AndExpand options).
enum class LayoutAlignment { Start, Center, End, Fill };
struct LayoutOptions {
    LayoutAlignment Alignment = LayoutAlignment::Fill;
    bool Expands = false;
    friend bool operator==(const LayoutOptions&, const LayoutOptions&) = default;
};

// The one table behind both: throws std::invalid_argument naming a text
// that is not a known name ("Large", "CenterAndExpand"...).
double FontSize(NamedSize size);
NamedSize NamedSizeFromName(const QString& name);
LayoutOptions LayoutOptionsFromName(const QString& name);

// QML: `font.pixelSize: NamedValues.fontSize("Large")`,
// `Layout.alignment: NamedValues.horizontalAlignment("CenterAndExpand")`,
// `Layout.fillWidth: NamedValues.fills("FillAndExpand")`. An unknown name
// raises a QML error naming it.
class NamedValuesInfo : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(NamedValues)
    QML_SINGLETON

public:
    explicit NamedValuesInfo(QObject* parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE double fontSize(const QString& name) const;
    Q_INVOKABLE int horizontalAlignment(const QString& name) const;
    Q_INVOKABLE int verticalAlignment(const QString& name) const;
    Q_INVOKABLE bool fills(const QString& name) const;
    Q_INVOKABLE bool expands(const QString& name) const;

private:
    template <typename F>
    auto Guard(F lookUp, decltype(lookUp()) fallback) const;
};

}  // namespace toolkit::ui
