/*
 * Builds the QML tree of a view or page and wires it to its owner: view model, implicit styles,
 * named elements, size and toolbar items. Styles are applied before the named elements are handed
 * out, and the tree becomes a page's content only after both have succeeded. A failure up to that
 * point deletes the tree and reaches the caller as an exception.
 */
#include "toolkit/ui/ViewTree.h"

#include <QMetaProperty>
#include <stdexcept>

#include "toolkit/ui/Application.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/Page.h"
#include "toolkit/ui/Style.h"
#include "toolkit/ui/ToolbarItem.h"
#include "toolkit/ui/UiEngine.h"

namespace toolkit::ui {

namespace {

QString OwnerName(const QQuickItem& owner) {
    if (auto* page = qobject_cast<const Page*>(&owner)) return page->TypeName();
    QString name = QString::fromLatin1(owner.metaObject()->className());
    const auto separator = name.lastIndexOf(QStringLiteral("::"));
    // For example, toolkit::ui::SlideInPanel has its last separator at 11, so the name from 13 on
    // is SlideInPanel.
    return separator < 0 ? name : name.mid(separator + 2);
}

Page* PageOf(QQuickItem& owner) {
    // The search starts at the owner itself and climbs the visual parents; it gives null for a
    // view that is not in a page yet.
    for (QQuickItem* item = &owner; item; item = item->parentItem())
        if (auto* page = qobject_cast<Page*>(item)) return page;
    return nullptr;
}

// Keeps the tree's `viewModel` on the owner's binding context.
class BindingContextFollower : public QObject {
    Q_OBJECT

public:
    // Being a child of the root, the follower goes away with the tree.
    BindingContextFollower(QQuickItem& owner, QQuickItem& root) : QObject(&root), owner_(owner), root_(root) {
        const int index = owner.metaObject()->indexOfProperty("bindingContext");
        if (index < 0) return;
        const QMetaProperty property = owner.metaObject()->property(index);
        // The signal is known only through the meta-object, so the slot is looked up by name as
        // well: renaming Update() means changing this string.
        if (property.hasNotifySignal())
            connect(&owner, property.notifySignal(), this, metaObject()->method(metaObject()->indexOfSlot("Update()")));
    }

public Q_SLOTS:
    void Update() { root_.setProperty("viewModel", owner_.property("bindingContext")); }

private:
    QQuickItem& owner_;
    QQuickItem& root_;
};

void ApplyImplicitStyles(QObject& element, const Page* page, ResourceDictionary* fallback) {
    // The fallback dictionary is consulted only when there is no page.
    Style* style = page ? page->FindImplicitStyle(element) : (fallback ? fallback->ImplicitStyleFor(element) : nullptr);
    if (style) style->applyTo(&element);
    // Walks QObject children, so objects that are not visual items are styled too.
    for (QObject* child : element.children()) ApplyImplicitStyles(*child, page, fallback);
}

QObject* FindNamed(QQuickItem& root, const QString& name) {
    // findChild searches descendants only, so the root is tested separately.
    if (root.objectName() == name) return &root;
    return root.findChild<QObject*>(name);
}

}  // namespace

QQuickItem* BuildViewTree(QQuickItem& owner, const QUrl& url, std::initializer_list<NamedElement> elements) {
    const std::string ownerName = OwnerName(owner).toStdString();
    Page* page = PageOf(owner);
    const QVariantMap given{{QStringLiteral("viewModel"), owner.property("bindingContext")},
                            {QStringLiteral("page"), QVariant::fromValue(page)},
                            {QStringLiteral("view"), QVariant::fromValue(&owner)}};

    QQuickItem* root = nullptr;
    try {
        // All the keys are passed as optional, so a tree may leave out the properties it has no
        // use for.
        root = CreateItem(url, &owner, given, nullptr, given.keys());
    } catch (const std::runtime_error& error) {
        throw std::logic_error(ownerName + ": cannot build its view tree: " + error.what());
    }
    if (root->metaObject()->indexOfProperty("viewModel") >= 0) new BindingContextFollower(owner, *root);

    try {
        auto* application = Application::Current();
        ApplyImplicitStyles(*root, page, application ? &application->Resources() : nullptr);

        for (const NamedElement& element : elements) {
            QObject* found = FindNamed(*root, element.Name);
            if (!found)
                throw std::logic_error(ownerName + ": its view tree " + url.toString().toStdString() +
                                       " has no element named '" + element.Name.toStdString() + "'");
            // Assign returns false when the element found is not of the type the owner expects.
            if (!element.Assign(found))
                throw std::logic_error(ownerName + ": element '" + element.Name.toStdString() + "' is a " +
                                       found->metaObject()->className() + ", not a " + element.TypeName);
        }
    } catch (...) {
        delete root;
        throw;
    }

    if (auto* contentPage = qobject_cast<ContentPage*>(&owner)) {
        contentPage->SetContent(root);
    } else {
        root->setSize(owner.size());
        // With root as the context object, the connection ends when the tree is destroyed.
        QObject::connect(&owner, &QQuickItem::widthChanged, root, [root, &owner] { root->setWidth(owner.width()); });
        QObject::connect(&owner, &QQuickItem::heightChanged, root, [root, &owner] { root->setHeight(owner.height()); });
        // An implicit size the owner already has is kept: 0 becomes the root's 120, while 300
        // stays. It is taken once and does not follow later changes of the root.
        if (owner.implicitWidth() <= 0) owner.setImplicitWidth(root->implicitWidth());
        if (owner.implicitHeight() <= 0) owner.setImplicitHeight(root->implicitHeight());
    }
    // Only toolbar items declared directly under the root are added, and only when the owner is
    // itself a page.
    if (auto* ownerPage = qobject_cast<Page*>(&owner))
        for (auto* item : root->findChildren<ToolbarItem*>(Qt::FindDirectChildrenOnly)) ownerPage->AddToolbarItem(item);
    return root;
}

}  // namespace toolkit::ui

#include "ViewTree.moc"
