#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <functional>
#include <initializer_list>

namespace toolkit::ui {

// One element a page's code needs from its view tree: found by objectName
// and stored into a field of the page.
struct NamedElement {
    QString Name;
    const char* TypeName;
    std::function<bool(QObject*)> Assign;
};

template <typename T>
NamedElement Named(const QString& name, T*& field) {
    return {name, T::staticMetaObject.className(), [&field](QObject* element) {
                if (auto* typed = qobject_cast<T*>(element)) {
                    field = typed;
                    return true;
                }
                return false;
            }};
}

// Builds the view tree of `owner` (a page or a view) from the QML file at
// `url`, once, from its constructor:
//  - the tree's root item gets `viewModel` (the owner's bindingContext,
//    followed when it changes), `page` (the page it belongs to) and `view`
//    (the owner), each only when the root declares it, typed, as in
//    `required property ProductSearchViewModel viewModel`: qmllint then
//    checks every binding to it against the real class;
//  - the tree becomes the content of a content page, or fills any other owner;
//  - implicit styles of the page's and the application's resources are
//    applied to every element of their type, and ToolbarItems declared at
//    the top of the tree join the page's toolbar in order;
//  - each named element is stored into its field.
// Throws std::logic_error naming the owner and the element when an element
// is missing or of another type, and naming the owner and the file when the
// QML cannot be loaded. Returns the tree's root item.
QQuickItem* BuildViewTree(QQuickItem& owner, const QUrl& url, std::initializer_list<NamedElement> elements = {});

}  // namespace toolkit::ui
