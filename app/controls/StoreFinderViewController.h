#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>

#include "app/controls/QmlConverter.h"
#include "app/viewmodels/MenuEntry.h"
#include "app/viewmodels/StoreFinderViewModel.h"

namespace brevinkart::controls {

// What StoreFinderView.qml decides beside its bindings to the store finder: the two shortcut
// rows (the scanner and the product range), the texts of the no-store block, whether the card of
// the nearest store or that block shows, the information toast for a search text that is too
// short, and the search submitted from the entry.
//
// The card shows while the device has a position and a nearest store is known; the no-store
// block (with its button to the store list) shows otherwise, so one of the two always shows.
// The no-store texts say what happened: without a device position (or without geolocation at
// all) that the position is not available; with a position, that no store was found. They
// follow the position as the card does.
//
// Services come through the service resolver: the location service (geolocation), the toast
// notifier. UI thread; owned by the drawing that declares it.
class StoreFinderViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(brevinkart::StoreFinderViewModel* viewModel READ ViewModel WRITE SetViewModel NOTIFY ViewModelChanged)
    // MenuEntry values, in order.
    Q_PROPERTY(QVariantList shortcuts READ ShortcutsForQml NOTIFY ShortcutsChanged)
    Q_PROPERTY(QString noStoreText READ NoStoreText NOTIFY ShowsCardChanged)
    Q_PROPERTY(QString noStoreHint READ NoStoreHint NOTIFY ShowsCardChanged)
    Q_PROPERTY(bool showsCard READ ShowsCard NOTIFY ShowsCardChanged)
    Q_PROPERTY(bool showsNoStore READ ShowsNoStore NOTIFY ShowsCardChanged)
    // Store number -> today's opening hours.
    Q_PROPERTY(brevinkart::controls::QmlConverter* openingHoursConverter READ OpeningHoursConverter CONSTANT)
    // The picture of the header band and the icon of the directions.
    Q_PROPERTY(QUrl headerImage READ HeaderImage CONSTANT)
    Q_PROPERTY(QUrl routeIcon READ RouteIcon CONSTANT)

public:
    // The key text of the second shortcut.
    static inline const QString RangeShortcutKey = QStringLiteral("product-range");
    // How long the too-short notice shows.
    static constexpr double TooShortToastSeconds = 2;

    explicit StoreFinderViewController(QObject* parent = nullptr);

    StoreFinderViewModel* ViewModel() const { return viewModel_; }
    // The first view model set gets the shortcuts (InitializeShortcuts).
    void SetViewModel(StoreFinderViewModel* viewModel);

    // Makes the two shortcuts over the view model's commands; later calls change nothing.
    // Nothing without a view model.
    void InitializeShortcuts();

    QList<MenuEntry> Shortcuts() const { return shortcuts_; }
    QVariantList ShortcutsForQml() const;
    QString NoStoreText() const;
    QString NoStoreHint() const;
    bool ShowsCard() const;
    bool ShowsNoStore() const { return !ShowsCard(); }
    QmlConverter* OpeningHoursConverter() const { return openingHoursConverter_; }
    static QUrl HeaderImage();
    static QUrl RouteIcon();

    // The shortcut row at `index` was chosen: its command runs; the list keeps no selection, so
    // the same row can be chosen again. An index without a row does nothing.
    Q_INVOKABLE void chooseShortcut(int index);
    // The entry submitted `text`: it becomes the search text and the search runs. A value that is
    // not a text searches with no text.
    Q_INVOKABLE void entrySearch(const QVariant& text);

    // The card's and the search box's actions: each runs its command of the store finder when
    // that can execute.
    Q_INVOKABLE void search();
    Q_INVOKABLE void showDirections();
    Q_INVOKABLE void callStore();
    Q_INVOKABLE void openNearestStore();
    Q_INVOKABLE void openStores();

Q_SIGNALS:
    void ViewModelChanged();
    void ShortcutsChanged();
    void ShowsCardChanged();

private:
    void OnSearchTextTooShort();

    QPointer<StoreFinderViewModel> viewModel_;
    QList<MenuEntry> shortcuts_;
    bool IsPositionKnown() const;

    bool initialized_ = false;
    QmlConverter* openingHoursConverter_ = nullptr;
    QList<QMetaObject::Connection> connections_;
};

}  // namespace brevinkart::controls
