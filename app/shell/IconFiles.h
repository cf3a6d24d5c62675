#pragma once

#include <QString>
#include <QUrl>
#include <array>

#include "app/shell/PlatformTriple.h"

namespace brevinkart {

// The image file names of the app, chosen per platform. Files holds every per-platform triple in
// declared order; the named fields are the running platform's file names, each a file under
// app/shell/icons/ (Url() gives its resource address). All are line drawings in the theme's
// brand colour with one stroke width. Comments name the use of an entry, with the role name the
// pages use for it where it is certain.
class IconFiles {
public:
    IconFiles() = delete;

    static inline const std::array<PlatformTriple<QString>, 71> Files{{
        {QStringLiteral("app-logo.svg"), QStringLiteral("app_logo.png"), QStringLiteral("Assets/AppLogo.png")},
        {QStringLiteral("row-action.svg"), QStringLiteral("row_action.png"), QStringLiteral("Assets/RowAction.png")},
        {QStringLiteral("profile.svg"), QStringLiteral("profile.png"), QStringLiteral("Assets/Profile.png")},
        {QStringLiteral("heart.svg"), QStringLiteral("heart.png"), QStringLiteral("Assets/Heart.png")},
        {QStringLiteral("cart.svg"), QStringLiteral("cart.png"), QStringLiteral("Assets/Cart.png")},
        {QStringLiteral("menu.svg"), QStringLiteral("menu.png"), QStringLiteral("Assets/Menu.png")},
        {QStringLiteral("back.svg"), QStringLiteral("back.png"), QStringLiteral("Assets/Back.png")},
        {QStringLiteral("menu-list.svg"), QStringLiteral("menu_list.png"), QStringLiteral("Assets/MenuList.png")},
        {QStringLiteral("search.svg"), QStringLiteral("search.png"), QStringLiteral("Assets/Search.png")},
        {QStringLiteral("close.svg"), QStringLiteral("close.png"), QStringLiteral("Assets/Close.png")},
        {QStringLiteral("menu-card.svg"), QStringLiteral("menu_card.png"), QStringLiteral("Assets/MenuCard.png")},
        {QStringLiteral("menu-offers.svg"), QStringLiteral("menu_offers.png"), QStringLiteral("Assets/MenuOffers.png")},
        {QStringLiteral("menu-home.svg"), QStringLiteral("menu_home.png"), QStringLiteral("Assets/MenuHome.png")},
        {QStringLiteral("menu-scan.svg"), QStringLiteral("menu_scan.png"), QStringLiteral("Assets/MenuScan.png")},
        {QStringLiteral("menu-products.svg"), QStringLiteral("menu_products.png"),
         QStringLiteral("Assets/MenuProducts.png")},
        {QStringLiteral("menu-settings.svg"), QStringLiteral("menu_settings.png"),
         QStringLiteral("Assets/MenuSettings.png")},
        {QStringLiteral("menu-info.svg"), QStringLiteral("menu_info.png"), QStringLiteral("Assets/MenuInfo.png")},
        {QStringLiteral("share.svg"), QStringLiteral("share.png"), QStringLiteral("Assets/Share.png")},
        {QStringLiteral("sort.svg"), QStringLiteral("sort.png"), QStringLiteral("Assets/Sort.png")},
        {QStringLiteral("lists.svg"), QStringLiteral("lists.png"), QStringLiteral("Assets/Lists.png")},
        {QStringLiteral("filter.svg"), QStringLiteral("filter.png"), QStringLiteral("Assets/Filter.png")},
        {QStringLiteral("phone.svg"), QStringLiteral("phone.png"), QStringLiteral("Assets/Phone.png")},
        {QStringLiteral("mail.svg"), QStringLiteral("mail.png"), QStringLiteral("Assets/Mail.png")},
        {QStringLiteral("map.svg"), QStringLiteral("map.png"), QStringLiteral("Assets/Map.png")},
        {QStringLiteral("welcome.svg"), QStringLiteral("welcome.png"), QStringLiteral("Assets/Welcome.png")},
        {QStringLiteral("tab-list.svg"), QStringLiteral("tab_list.png"), QStringLiteral("Assets/TabList.png")},
        {QStringLiteral("tab-map.svg"), QStringLiteral("tab_map.png"), QStringLiteral("Assets/TabMap.png")},
        {QStringLiteral("pin.svg"), QStringLiteral("pin.png"), QStringLiteral("Assets/Pin.png")},
        {QStringLiteral("star-full.svg"), QStringLiteral("star_full.png"), QStringLiteral("Assets/StarFull.png")},
        {QStringLiteral("star-half.svg"), QStringLiteral("star_half.png"), QStringLiteral("Assets/StarHalf.png")},
        {QStringLiteral("star-empty.svg"), QStringLiteral("star_empty.png"), QStringLiteral("Assets/StarEmpty.png")},
        {QStringLiteral("note-up.svg"), QStringLiteral("note_up.png"), QStringLiteral("Assets/NoteUp.png")},
        {QStringLiteral("note-down.svg"), QStringLiteral("note_down.png"), QStringLiteral("Assets/NoteDown.png")},
        {QStringLiteral("arrow-left.svg"), QStringLiteral("arrow_left.png"), QStringLiteral("Assets/ArrowLeft.png")},
        {QStringLiteral("arrow-right.svg"), QStringLiteral("arrow_right.png"), QStringLiteral("Assets/ArrowRight.png")},
        {QStringLiteral("open-now.svg"), QStringLiteral("open_now.png"), QStringLiteral("Assets/OpenNow.png")},
        {QStringLiteral("closed-now.svg"), QStringLiteral("closed_now.png"), QStringLiteral("Assets/ClosedNow.png")},
        {QStringLiteral("card-add.svg"), QStringLiteral("card_add.png"), QStringLiteral("Assets/CardAdd.png")},
        {QStringLiteral("start-header.svg"), QStringLiteral("start_header.png"),
         QStringLiteral("Assets/StartHeader.png")},
        {QStringLiteral("scan-shortcut.svg"), QStringLiteral("scan_shortcut.png"),
         QStringLiteral("Assets/ScanShortcut.png")},
        {QStringLiteral("location.svg"), QStringLiteral("location.png"), QStringLiteral("Assets/Location.png")},
        {QStringLiteral("route.svg"), QStringLiteral("route.png"), QStringLiteral("Assets/Route.png")},
        {QStringLiteral("products-shortcut.svg"), QStringLiteral("products_shortcut.png"),
         QStringLiteral("Assets/ProductsShortcut.png")},
        {QStringLiteral("section-collapsed.svg"), QStringLiteral("section_collapsed.png"),
         QStringLiteral("Assets/SectionCollapsed.png")},
        {QStringLiteral("section-expanded.svg"), QStringLiteral("section_expanded.png"),
         QStringLiteral("Assets/SectionExpanded.png")},
        {QStringLiteral("plus.svg"), QStringLiteral("plus.png"), QStringLiteral("Assets/Plus.png")},
        {QStringLiteral("minus.svg"), QStringLiteral("minus.png"), QStringLiteral("Assets/Minus.png")},
        {QStringLiteral("status-out.svg"), QStringLiteral("status_out.png"), QStringLiteral("Assets/StatusOut.png")},
        {QStringLiteral("status-arriving.svg"), QStringLiteral("status_arriving.png"),
         QStringLiteral("Assets/StatusArriving.png")},
        {QStringLiteral("status-in.svg"), QStringLiteral("status_in.png"), QStringLiteral("Assets/StatusIn.png")},
        {QStringLiteral("category-sweets.svg"), QStringLiteral("category_sweets.png"),
         QStringLiteral("Assets/CategorySweets.png")},
        {QStringLiteral("category-meat-fish.svg"), QStringLiteral("category_meat_fish.png"),
         QStringLiteral("Assets/CategoryMeatFish.png")},
        {QStringLiteral("category-baby.svg"), QStringLiteral("category_baby.png"),
         QStringLiteral("Assets/CategoryBaby.png")},
        {QStringLiteral("category-health.svg"), QStringLiteral("category_health.png"),
         QStringLiteral("Assets/CategoryHealth.png")},
        {QStringLiteral("category-pets.svg"), QStringLiteral("category_pets.png"),
         QStringLiteral("Assets/CategoryPets.png")},
        {QStringLiteral("category-garden.svg"), QStringLiteral("category_garden.png"),
         QStringLiteral("Assets/CategoryGarden.png")},
        {QStringLiteral("category-featured.svg"), QStringLiteral("category_featured.png"),
         QStringLiteral("Assets/CategoryFeatured.png")},
        {QStringLiteral("empty-list.svg"), QStringLiteral("empty_list.png"), QStringLiteral("Assets/EmptyList.png")},
        {QStringLiteral("checked.svg"), QStringLiteral("checked.png"), QStringLiteral("Assets/Checked.png")},
        {QStringLiteral("unchecked.svg"), QStringLiteral("unchecked.png"), QStringLiteral("Assets/Unchecked.png")},
        {QStringLiteral("info.svg"), QStringLiteral("info.png"), QStringLiteral("Assets/Info.png")},
        {QStringLiteral("card-brightness.svg"), QStringLiteral("card_brightness.png"),
         QStringLiteral("Assets/CardBrightness.png")},
        {QStringLiteral("card-remove.svg"), QStringLiteral("card_remove.png"), QStringLiteral("Assets/CardRemove.png")},
        {QStringLiteral("no-results.svg"), QStringLiteral("no_results.png"), QStringLiteral("Assets/NoResults.png")},
        {QStringLiteral("not-available.svg"), QStringLiteral("not_available.png"),
         QStringLiteral("Assets/NotAvailable.png")},
        {QStringLiteral("camera.svg"), QStringLiteral("camera.png"), QStringLiteral("Assets/Camera.png")},
        {QStringLiteral("flash.svg"), QStringLiteral("flash.png"), QStringLiteral("Assets/Flash.png")},
        {QStringLiteral("document.svg"), QStringLiteral("document.png"), QStringLiteral("Assets/Document.png")},
        {QStringLiteral("video.svg"), QStringLiteral("video.png"), QStringLiteral("Assets/Video.png")},
        {QStringLiteral("trash.svg"), QStringLiteral("trash.png"), QStringLiteral("Assets/Trash.png")},
        {QStringLiteral("edit.svg"), QStringLiteral("edit.png"), QStringLiteral("Assets/Edit.png")},
    }};

    // The resource address of an image file name: qrc:/app/shell/icons/<name>.
    static QUrl Url(const QString& fileName);
    // The same as a path for QFile and image readers: :/app/shell/icons/<name>.
    static QString Path(const QString& fileName);

    // 1. The app logo.
    static inline const QString AppLogo = Files[0].Current();
    // 2. Role RowActionIcon: action button of list rows.
    static inline const QString RowActionIcon = Files[1].Current();
    // 3.
    static inline const QString ProfileIcon = Files[2].Current();
    // 4.
    static inline const QString HeartIcon = Files[3].Current();
    // 5.
    static inline const QString CartIcon = Files[4].Current();
    // 6. The root page's menu button.
    static inline const QString MenuIcon = Files[5].Current();
    // 7.
    static inline const QString BackIcon = Files[6].Current();
    // 8. Menu entry: saved product list (page kind 9).
    static inline const QString MenuIconKind9 = Files[7].Current();
    // 9.
    static inline const QString SearchIcon = Files[8].Current();
    // 10.
    static inline const QString CloseIcon = Files[9].Current();
    // 11. Menu entry: loyalty card (page kind 14).
    static inline const QString MenuIconKind14 = Files[10].Current();
    // 12. Menu entry: page kind 4.
    static inline const QString MenuIconKind4 = Files[11].Current();
    // 13. Menu entry: start page (page kind 0).
    static inline const QString MenuIconKind0 = Files[12].Current();
    // 14. Menu entry: barcode scanner (page kind 12).
    static inline const QString MenuIconKind12 = Files[13].Current();
    // 15. Menu entry: product categories (page kind 1).
    static inline const QString MenuIconKind1 = Files[14].Current();
    // 16. Menu entry: settings (page kind 8).
    static inline const QString MenuIconKind8 = Files[15].Current();
    // 17. Menu entry: information page (page kind 5).
    static inline const QString MenuIconKind5 = Files[16].Current();
    // 18.
    static inline const QString ShareIcon = Files[17].Current();
    // 19.
    static inline const QString SortIcon = Files[18].Current();
    // 20.
    static inline const QString ListsIcon = Files[19].Current();
    // 21. Role FilterIcon: filter toolbar item of the product search page.
    static inline const QString FilterIcon = Files[20].Current();
    // 22.
    static inline const QString PhoneIcon = Files[21].Current();
    // 23.
    static inline const QString MailIcon = Files[22].Current();
    // 24.
    static inline const QString MapIcon = Files[23].Current();
    // 25. Role FeaturePage12Image: picture of the second information page.
    static inline const QString FeaturePage12Image = Files[24].Current();
    // 26.
    static inline const QString ListTabIcon = Files[25].Current();
    // 27.
    static inline const QString MapTabIcon = Files[26].Current();
    // 28.
    static inline const QString PinIcon = Files[27].Current();
    // 29. Role StarFullIcon: rating star, state 0.
    static inline const QString StarFullIcon = Files[28].Current();
    // 30. Role StarHalfIcon: rating star, state 1.
    static inline const QString StarHalfIcon = Files[29].Current();
    // 31. Role StarEmptyIcon: rating star, other states; also the all-products category entry.
    static inline const QString StarEmptyIcon = Files[30].Current();
    // 32. Role FirstNoteIcon: first note line of a review entry.
    static inline const QString FirstNoteIcon = Files[31].Current();
    // 33. Role SecondNoteIcon: second note line of a review entry.
    static inline const QString SecondNoteIcon = Files[32].Current();
    // 34. Role ArrowLeftIcon: previous image.
    static inline const QString ArrowLeftIcon = Files[33].Current();
    // 35. Role ArrowRightIcon: next image.
    static inline const QString ArrowRightIcon = Files[34].Current();
    // 36. Role OpenNowIcon: the store is open now.
    static inline const QString OpenNowIcon = Files[35].Current();
    // 37. Role ClosedNowIcon: the store is closed now.
    static inline const QString ClosedNowIcon = Files[36].Current();
    // 38. Role CardListToolbarIcon: toolbar of the card list page.
    static inline const QString CardListToolbarIcon = Files[37].Current();
    // 39. Role StartHeaderImage: picture in the start page's header band.
    static inline const QString StartHeaderImage = Files[38].Current();
    // 40. Role ScanShortcutIcon: scan shortcut of the start page.
    static inline const QString ScanShortcutIcon = Files[39].Current();
    // 41.
    static inline const QString LocationIcon = Files[40].Current();
    // 42. Role RouteIcon: directions to a store.
    static inline const QString RouteIcon = Files[41].Current();
    // 43. Role FeaturePage36ShortcutIcon: second shortcut of the start page (page kind 4).
    static inline const QString FeaturePage36ShortcutIcon = Files[42].Current();
    // 44. A collapsed section.
    static inline const QString SectionCollapsedIcon = Files[43].Current();
    // 45. An expanded section.
    static inline const QString SectionExpandedIcon = Files[44].Current();
    // 46.
    static inline const QString PlusIcon = Files[45].Current();
    // 47.
    static inline const QString MinusIcon = Files[46].Current();
    // 48. Item status 3 (out of stock).
    static inline const QString StatusOutOfStockIcon = Files[47].Current();
    // 49. Item status 2 (arriving).
    static inline const QString StatusArrivingIcon = Files[48].Current();
    // 50. Item status 0 and 1 (in stock).
    static inline const QString StatusInStockIcon = Files[49].Current();
    // 51. Category 1033.
    static inline const QString CategoryImage1033 = Files[50].Current();
    // 52. Category 1030.
    static inline const QString CategoryImage1030 = Files[51].Current();
    // 53. Category 1034.
    static inline const QString CategoryImage1034 = Files[52].Current();
    // 54. Category 1035.
    static inline const QString CategoryImage1035 = Files[53].Current();
    // 55. Category 1036.
    static inline const QString CategoryImage1036 = Files[54].Current();
    // 56. Category 2063.
    static inline const QString CategoryImage2063 = Files[55].Current();
    // 57. The featured category 2129.
    static inline const QString FeaturedCategoryImage = Files[56].Current();
    // 58. Role EmptyListIcon: the empty saved product list.
    static inline const QString EmptyListIcon = Files[57].Current();
    // 59. A ticked-off list row.
    static inline const QString CheckedIcon = Files[58].Current();
    // 60. A list row not ticked off.
    static inline const QString UncheckedIcon = Files[59].Current();
    // 61. Role InfoIcon: information mark.
    static inline const QString InfoIcon = Files[60].Current();
    // 62.
    static inline const QString CardToolbarIconA = Files[61].Current();
    // 63.
    static inline const QString CardToolbarIconB = Files[62].Current();
    // 64. Role NoResultsImage: no products found.
    static inline const QString NoResultsImage = Files[63].Current();
    // 65. Role FeaturePage11Image: picture of the first information page.
    static inline const QString FeaturePage11Image = Files[64].Current();
    // 66.
    static inline const QString CameraIcon = Files[65].Current();
    // 67.
    static inline const QString FlashIcon = Files[66].Current();
    // 68.
    static inline const QString DocumentIcon = Files[67].Current();
    // 69.
    static inline const QString VideoIcon = Files[68].Current();
    // 70.
    static inline const QString TrashIcon = Files[69].Current();
    // 71.
    static inline const QString EditIcon = Files[70].Current();
};

}  // namespace brevinkart
