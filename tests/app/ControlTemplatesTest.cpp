/*
 * Checks how a data item and a template object become a cell or a view. The fixture compiles three
 * small QML components, one for each kind the factories must tell apart: a visual item, a ViewCell
 * and an object that is neither. The tests pass them, directly or through a selector, to
 * CreateCell and CreateView, then look at the parent, height and binding context of the result, or
 * at the exception thrown.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <memory>
#include <stdexcept>

#include "app/controls/EmptySingleton.h"
#include "app/controls/TemplateFunctions.h"
#include "app/controls/TemplateSelectors.h"
#include "app/controls/TemplateWrapper.h"
#include "app/controls/ViewCell.h"
#include "core/entities/DataRecord06.h"
#include "toolkit/ui/RegisterQmlTypes.h"

using namespace brevinkart;
using namespace brevinkart::controls;

namespace {

class ControlTemplatesTest : public ::testing::Test {
protected:
    ControlTemplatesTest() { toolkit::ui::PrepareQmlEngine(engine); }

    QQmlComponent* Template(const char* qml) {
        // The engine is the parent and deletes the component, so the tests pass these pointers
        // around without freeing them.
        auto* component = new QQmlComponent(&engine, &engine);
        component->setData(QByteArray("import QtQuick\nimport Brevinkart.Controls\n") + qml, QUrl());
        EXPECT_TRUE(component->isReady()) << component->errorString().toStdString();
        return component;
    }

    // Must stay ahead of the components: their initialisers call Template, which uses the engine.
    // Members are destroyed in reverse order, so whatever hangs under container goes before the
    // engine does.
    QQmlEngine engine;
    QObject container;
    QQmlComponent* view = Template("Item { height: 44 }");
    QQmlComponent* cell = Template("ViewCell { }");
    QQmlComponent* plain = Template("QtObject { }");
};

DataRecord06 Record(int type) {
    DataRecord06 record;
    record.Type = type;
    return record;
}

TEST_F(ControlTemplatesTest, SelectorsChooseByItem) {
    ItemTemplateSelector items;
    items.SetFirstTemplate(view);
    items.SetSecondTemplate(cell);
    EXPECT_EQ(items.SelectTemplate(QVariant::fromValue(Record(2)), nullptr), cell);
    EXPECT_EQ(items.SelectTemplate(QVariant::fromValue(Record(1)), nullptr), view);
    // A bare int is refused although 2 is also a Type value used above: the selector wants a
    // DataRecord06, not the number.
    EXPECT_THROW(items.SelectTemplate(QVariant(2), nullptr), std::invalid_argument);

    SingleTemplateSelector single;
    single.SetTemplate(view);
    EXPECT_EQ(single.SelectTemplate(QVariant(), nullptr), view);
}

TEST_F(ControlTemplatesTest, CreateCellHostsAViewAndKeepsACell) {
    const QVariant item(QStringLiteral("row"));
    ViewCell* hosting = CreateCell(&container, item, view);
    ASSERT_NE(hosting, nullptr);
    ASSERT_NE(hosting->View(), nullptr);
    EXPECT_EQ(hosting->View()->parentItem(), hosting);
    EXPECT_EQ(hosting->implicitHeight(), 44);
    EXPECT_EQ(hosting->BindingContext(), item);
    EXPECT_EQ(hosting->parent(), &container);

    ViewCell* own = CreateCell(&container, item, cell);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->View(), nullptr) << "a cell is returned as it is, not wrapped";

    ItemTemplateSelector selector;
    selector.SetFirstTemplate(view);
    selector.SetSecondTemplate(cell);
    // Type 1 leads the selector to view, so the result is a wrapping cell whose View() is set.
    EXPECT_NE(CreateCell(&container, QVariant::fromValue(Record(1)), &selector)->View(), nullptr);
    EXPECT_EQ(CreateCell(&container, item, nullptr), nullptr) << "no template, no cell";
    EXPECT_THROW(CreateCell(&container, item, plain), std::logic_error);
}

TEST_F(ControlTemplatesTest, CreateViewTakesOnlyAView) {
    QQuickItem* made = CreateView(&container, QVariant(), view);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->height(), 44);
    EXPECT_EQ(made->parent(), &container);
    EXPECT_THROW(CreateView(&container, QVariant(), cell), std::logic_error);
    EXPECT_THROW(CreateView(&container, QVariant(), plain), std::logic_error);
    QObject notATemplate;
    EXPECT_THROW(CreateView(&container, QVariant(), &notATemplate), std::logic_error);
}

TEST(SmallControlTypes, WrapperReportsItsTypeAndEmptyIsOne) {
    TemplateWrapper<DataRecord06> wrapper;
    EXPECT_EQ(wrapper.TargetType(), QMetaType::fromType<DataRecord06>());
    EXPECT_FALSE(wrapper.IsDefault());
    EXPECT_EQ(&EmptySingleton::Instance(), &EmptySingleton::Instance());
}

}  // namespace
