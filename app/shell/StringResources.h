#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/shell/StringResourceManager.h"

namespace brevinkart {

// The typed front of the localized string table: one getter per text the app shows. Each getter
// looks its own key up in Culture() (the application's current locale when none is set), falling
// back along the culture's parent chain to the neutral (English) table; a key missing everywhere
// gives a null text. The texts live in the resource files under app/shell/strings/, one file per
// culture; markup looks keys up directly through ResourceManager().
//
// Format texts (names ending in Format, and the prompt messages) hold {0}-style placeholders.
class StringResources {
public:
    StringResources() = delete;

    // The look-up object of the table, created once on first use (thread-safe).
    static const StringResourceManager& ResourceManager();

    // The culture every look-up uses; unset means the application's current locale (QLocale()).
    // Set on the UI thread when the language is chosen, read from any thread.
    static std::optional<QLocale> Culture();
    static void SetCulture(std::optional<QLocale> culture);

    // The text of any key in Culture(), with the same fall-backs as the getters.
    static QString Get(const QString& key);

    // Every key that has a getter, in declared order.
    static const QStringList& Keys();

    // Side menu and page titles
    static QString MenuEntry1Title();         // side menu: saved product list (page kind 9)
    static QString MenuEntry3Title();         // side menu and start shortcut: the product range (page kind 4)
    static QString MenuEntry4Title();         // side menu: start page (page kind 0)
    static QString MenuEntry5Title();         // side menu and start shortcut: barcode scanner (page kind 12)
    static QString MenuEntry6Title();         // side menu: the stores (page kind 1)
    static QString MenuEntry7Title();         // side menu: settings (page kind 8)
    static QString FeaturePage01Title();      // side menu: loyalty card (page kind 14); card connection page
    static QString FeaturePage02Title();      // side menu: information page (page kind 5)
    static QString PageKind3Title();          // title of page kind 3 (store finder)
    static QString PageKind4Title();          // title of page kind 4 (the product range)
    static QString ProductOverviewTitle();    // first tab of the product page
    static QString FeaturePage06Title();      // product tab: accessories
    static QString FeaturePage07Title();      // product tab: questions and answers
    static QString FeaturePage08Title();      // product tab: videos
    static QString FeaturePage09Title();      // the saved lists page
    static QString FeaturePage10Title();      // stores that stock a product
    static QString FeaturePage16Title();      // product tab: product texts
    static QString FeaturePage18Title();      // product tab: similar products
    static QString FeaturePage19Title();      // product tab: products bought together
    static QString FeaturePage20Title();      // product tab: reviews
    static QString FeaturePage21Title();      // settings page (page kind 8)
    static QString FeaturePage27TabTitleA();  // store pages: list tab
    static QString FeaturePage27TabTitleB();  // store pages: map tab
    static QString ProductListPageTitle();    // saved product list page
    static QString CategoryRootTitle();       // category root page
    static QString StoreDetailsTitle();       // store details page
    static QString RegionSelectionTitle();    // region selection page

    // Error alert and generic buttons
    static QString ErrorAlertTitle();   // error alert: title
    static QString RetryButtonText();   // error alert: accept (retry) button
    static QString ErrorDismissText();  // error alert: cancel button
    static QString ErrorMessageText();  // generic error message that view models put into their error event
    static QString NoConnectionText();  // message of the error raised when an action needs the network while offline
    static QString OkButtonText();      // single button of plain alerts
    static QString AcceptButtonText();  // confirmation: accept button
    static QString CancelButtonText();  // confirmation and action sheet: cancel button
    static QString PermissionAlertTitle();    // camera permission alert: title
    static QString PermissionAlertMessage();  // camera permission alert: message
    static QString ToolbarButtonText();       // toolbar button of the card pages

    // Item status (store availability)
    static QString StatusText0();      // item status 0
    static QString StatusText1();      // item status 1
    static QString StatusText2();      // item status 2
    static QString StatusText3();      // item status 3
    static QString StatusText4();      // item status 4: not known (yet)
    static QString ListStatusText0();  // saved-list row: status 0
    static QString SortOptionText0();  // sort option 0 of the saved product list (EnumTextMap)
    static QString SortOptionText1();  // sort option 1 of the saved product list (EnumTextMap)
    static QString SortOptionText2();  // sort option 2 of the saved product list (EnumTextMap)
    static QString SortOptionText3();  // sort option 3 of the saved product list (EnumTextMap)
    static QString SortOptionText4();  // sort option 4 of the saved product list (EnumTextMap)

    // Start page and store finder
    static QString StartHeadline();            // start page: headline over the search box
    static QString SearchPlaceholder();        // start page: placeholder of the search box
    static QString SearchTooShortText();       // start page: search text too short (three characters needed)
    static QString NearestStoreButtonText();   // store finder: nearest store button
    static QString OtherStoresButtonText();    // store finder: other stores button
    static QString FindStoresButtonText();     // store finder: find stores button
    static QString NoStoreFoundText();         // store finder: no store found
    static QString NoStoreFoundHint();         // store finder: hint after no store found
    static QString LocationUnavailableText();  // store finder: no position
    static QString LocationUnavailableHint();  // store finder: hint when no position
    static QString DistanceUnitText();         // distance unit of store rows: kilometres
    static QString DistanceUnitMilesText();    // distance unit of store rows where the region uses miles
    static QString StoreButtonSelectedText();  // store finder button while a store is selected
    static QString StoreButtonNoneText();      // store finder button while no store is selected
    static QString RegionChoiceText();         // start page: region choice link

    // Store pages
    static QString ClosedText();           // store: closed today
    static QString TodayText();            // store opening hours: today
    static QString TomorrowText();         // store opening hours: tomorrow
    static QString OpenAllDayText();       // store opening hours: open from 00:00 to 24:00
    static QString OpeningHoursHeading();  // store details: opening hours heading
    static QString SpecialHoursHeading();  // store details: special opening hours heading
    static QString OpenNowText();          // store: open now
    static QString CallStoreText();        // store details: call action
    static QString DirectionsText();       // store details: directions action
    static QString MyStoreText();          // store details: make this my store
    static QString IsMyStoreText();        // store details: this is my store
    static QString PositionNoticeTitle();  // store pages: no position notice title
    static QString PositionNoticeText();   // store pages: no position notice text
    static QString StoreSegmentTitle0();   // store pages: segment 0, every store by name
    static QString StoreSegmentTitle1();   // store pages: segment 1, the nearest stores first
    static QString StoreSegmentTitle2();   // store pages: segment 2, the map
    static QString StoreListEmptyText();   // store list: nothing to show
    static QString StoreCaptionText();     // saved product list: store caption
    static QString ChooseStoreText();      // saved product list: choose a store
    static QString NoStoreSelectedText();  // saved product list: no store selected

    // Product search, details and lists
    static QString ProductAddedText();               // toast: product added to the current list
    static QString ProductActionToastText();         // toast of the add-to-list action on product pages
    static QString AddToListButtonText();            // product: add to list button
    static QString AvailabilityButtonText();         // product: stock in stores button
    static QString AvailabilityLinkText();           // product: availability link
    static QString AvailabilityCaptionText();        // product: availability caption
    static QString RowNoteText();                    // product row: note caption
    static QString FirstBadgeText();                 // product: first offer badge
    static QString SecondBadgeText();                // product: second offer badge
    static QString KeyValueGridHeading();            // product: heading of the key-value grid
    static QString PriceLinesTitle();                // product: price lines heading
    static QString DetailRowsTitle();                // product: documents heading
    static QString DetailRowLinkText();              // product: document row link
    static QString DocumentDefaultTitleA();          // default title of a first-list document
    static QString DocumentDefaultTitleB();          // default title of a second-list document
    static QString ProductFilterTitle();             // product filter: title
    static QString ProductFilterFirstGroupTitle();   // product filter: first group
    static QString ProductFilterSecondGroupTitle();  // product filter: second group
    static QString ProductFilterPriceTitle();        // product filter: price range
    static QString ProductFilterApplyText();         // product filter: apply
    static QString ProductFilterResetText();         // product filter: reset
    static QString ResultCountFormat();              // product search: result count, {0} = number of products
    static QString ResultCountOneText();             // product search: result count of one product
    static QString ResultBarInitialText();           // product search: result bar before the first answer
    static QString SearchDefaultTitle();             // product search: title when the request has none
    static QString NoResultsTitleText();             // product search: no results title
    static QString NoResultsButtonText();            // product search: no results button
    static QString NoResultsCodeText();              // product search: no product for a scanned code
    static QString NoResultsCodeHint();              // product search: hint after a scanned code without product
    static QString NoResultsQueryPrefix();           // product search: text before the query
    static QString NoResultsQuerySuffix();           // product search: text after the query
    static QString NoResultsQueryHint();             // product search: hint after a query without results
    static QString AllProductsText();                // category list: entry that shows all products of the category
    static QString CategoryActionText();             // category list: action on a category
    static QString OrdinaryPriceText();              // product: ordinary price caption
    static QString PriceLineFormat();                // price line: {0} quantity, {1} unit, {2} total
    static QString PriceLineUnitText();              // price line: unit of the quantity
    static QString UnitPriceText();                  // product: per-unit price caption
    static QString RatingCountFormat();              // product: number of ratings, {0} = count
    static QString InStockAtStoreFormat();           // product: stock at the chosen store, {0} = store name
    static QString NoStoreForStockText();            // product: no store chosen for stock

    // Product list sections
    static QString EntryConfirmFormat();  // entry page: confirm removing a row, {0} = the row text
    static QString EntryConfirmText();    // entry page: confirmation text
    static QString ReplyCountFormat();    // entry card: number of replies, {0} = count
    static QString ShowMoreText();        // entry list: load more entries
    static QString NoEntriesText();       // entry list: nothing yet

    // Saved product list
    static QString DefaultListName();          // default name of the current saved product list
    static QString NewListText();              // saved list: new list option
    static QString NewListPromptText();        // saved list: name prompt
    static QString ChooseListTitle();          // saved list: choose list sheet title
    static QString SortOptionsTitle();         // saved list: sort sheet title
    static QString ConfirmActionTitle();       // saved list: confirmation title
    static QString ConfirmActionText();        // saved list: confirm removing every product
    static QString ConfirmItemActionText();    // saved list: confirm adding the scanned product
    static QString ConfirmListActionFormat();  // saved list: confirm deleting a list, {0} = list name
    static QString ToolbarShareText();         // saved list toolbar: share
    static QString ToolbarSortText();          // saved list toolbar: sort
    static QString ToolbarListsText();         // saved list toolbar: lists
    static QString ToolbarClearText();         // saved list toolbar: clear ticked-off
    static QString ToolbarScanText();          // saved list toolbar: scan
    static QString ToolbarDeleteListText();    // saved list toolbar: delete the current list
    static QString EmptyListHeading();         // saved list: empty heading
    static QString EmptyListText();            // saved list: empty text
    static QString EmptyListButtonText();      // saved list: empty button
    static QString FirstTotalCaption();        // saved list: total caption
    static QString SecondTotalCaption();       // saved list: ticked-off total caption
    static QString StatusLinkCommand();        // saved list: the header's store line, which opens the store choice
    static QString UnsupportedCodeTitle();     // saved list scan: QR codes are not supported
    static QString ProductNotFoundTitle();     // saved list scan: no product for the code
    static QString TickedOffText();            // saved list: toast after ticking off
    static QString UntickedText();             // saved list: toast after un-ticking
    static QString ShareTitle();               // saved list: share sheet title
    static QString SavedListsTitle();          // overview of saved lists

    // Card, entry and information pages
    static QString FeaturePage01IntroText();         // card page: introduction
    static QString CardNumberLabelText();            // card page: card number label
    static QString SecondFieldLabelText();           // card page: the card's code
    static QString CardTileLabelA();                 // card tile: first label
    static QString CardTileLabelB();                 // card tile: second label
    static QString CardTileLabelC();                 // card tile: third label
    static QString CardTileTitle();                  // card tile: title of a customer's card
    static QString DarkCardTileTitle();              // card tile: title of a staff card
    static QString ScanCardButtonText();             // card page: scan card button
    static QString SubmitButtonText();               // card page: submit button
    static QString WrongNumberText();                // card registration: the card number is not 16 digits
    static QString RegistrationStatusText2();        // card registration: status 2, unknown number
    static QString RegistrationStatusText3();        // card registration: status 3, wrong code
    static QString RegistrationStatusText4();        // card registration: status 4
    static QString FeaturePage05NewTitle();          // list name dialog: a new empty list
    static QString FeaturePage05EditTitle();         // list name dialog: saving a shared list
    static QString FeaturePage05PromptText();        // name entry dialog: prompt
    static QString FeaturePage05WarningTitle();      // list name dialog: the name is taken
    static QString FeaturePage05SecondButtonText();  // list name dialog: close without saving
    static QString FeaturePage09ActionText();        // saved lists: new list button
    static QString FeaturePage10Notice();            // stock page: notice
    static QString FeaturePage11Heading();           // first information page: heading
    static QString FeaturePage11Text();              // first information page: text
    static QString FeaturePage11ButtonText();        // first information page: button that opens the stores
    static QString FeaturePage12Heading();           // second information page: heading
    static QString FeaturePage12Text();              // second information page: text
    static QString FeaturePage12ButtonText();        // second information page: button
    static QString FeaturePage34ToolbarText();       // loyalty card page: toolbar
    static QString CardConfirmTitle();               // loyalty card page: confirm title
    static QString CardConfirmMessage();             // loyalty card page: confirm message
    static QString CardCaptionOne();                 // loyalty card page: caption one
    static QString CardCaptionTwo();                 // loyalty card page: caption two
    static QString CardCaptionThree();               // loyalty card page: caption three
    static QString CardCaptionFour();                // loyalty card page: caption four
    static QString CardActionOneText();              // loyalty card page: first action
    static QString CardActionTwoText();              // loyalty card page: second action

    // Region, settings and information
    static QString RegionSelectionHeading();    // region selection: heading
    static QString RegionChangeConfirmTitle();  // region selection: confirm title
    static QString RegionName1();               // region list: name 1
    static QString RegionName2();               // region list: name 2
    static QString RegionName3();               // region list: name 3
    static QString RegionName4();               // region list: name 4
    static QString RegionName5();               // region list: name 5
    static QString RegionName6();               // region list: name 6
    static QString SettingsRegionRowTitle();    // settings: region row
    static QString SettingsSwitchRowTitle();    // settings: switch row
    static QString InfoIntroText();             // information page: introduction
    static QString InfoContactHeading();        // information page: contact heading
    static QString InfoFirstLabel();            // information page: first label
    static QString InfoFirstValue();            // information page: first value
    static QString InfoSecondLabel();           // information page: second label
    static QString InfoSecondValue();           // information page: second value
    static QString InfoLinkText();              // information page: link
    static QString InfoListHeading();           // information page: list heading
    static QString ContactPhoneText();          // contact screen: the number dialled
    static QString ContactAddressText();        // contact screen: the mail address
    static QString UpdateRequiredText();        // update-required page
    static QString AppUpdateAvailableText();    // start-up: a newer version exists

    // Message pages
    static QString MessageKindTitle0();        // message kind 0
    static QString MessageKindTitle1();        // message kind 1
    static QString MessageKindTitle2();        // message kind 2
    static QString MessageKindDetail0();       // message kind 0: detail
    static QString MessageKindDetail1();       // message kind 1: detail
    static QString MessageFormHeading();       // message form: heading
    static QString MessageFormIntro();         // message form: introduction
    static QString MessageFormNameLabel();     // message form: name
    static QString MessageFormContactLabel();  // message form: contact
    static QString MessageFormTextLabel();     // message form: message
    static QString MessageFormSendText();      // message form: send
    static QString MessageFormCancelText();    // message form: cancel
    static QString MessageSettingLabel();      // message form: copy setting
    static QString MessageSentText();          // message form: sent

    // More page titles and texts
    static QString FeaturePage04Title();       // card connection page
    static QString FeaturePage11Title();       // first information page
    static QString FeaturePage12Title();       // second information page
    static QString FeaturePage27Title();       // store tab page
    static QString FeaturePage28Title();       // region selection page of the start area
    static QString FeaturePage28Text();        // region selection page of the start area: explanation
    static QString FeaturePage32Title();       // page kind 13: contact
    static QString FeaturePage33Title();       // message form page
    static QString FeaturePage34Title();       // loyalty card page
    static QString FeaturePage36Title();       // page kind 4: the top-level categories
    static QString FeaturePage36Heading();     // page kind 4: heading
    static QString MessageKindDetail2();       // message kind 2: detail
    static QString InfoVersionLabel();         // information page: version label
    static QString InfoThirdLabel();           // information page: third label
    static QString InfoThirdValue();           // information page: third value
    static QString StoreSortByNameText();      // store list: sort by name
    static QString StoreSortByDistanceText();  // store list: sort by distance
    static QString CallConfirmFormat();        // store: confirm a call, {0} = the number
    static QString MapsUnavailableText();      // alert when the maps app cannot be opened
    static QString ShareListTextFormat();      // saved list: shared message, {0} = the link
    static QString CardConnectedText();        // card page: the card is connected
    static QString LoadingText();              // busy indicator caption

    // Root page and start-up
    static QString NoPageAlertTitle();    // root page: alert for a menu entry without a page, title
    static QString NoPageAlertMessage();  // root page: alert for a menu entry without a page, message
    static QString VersionAlertTitle();   // start-up: title of the new-version alert
    static QString MessageAlertTitle();   // alert shown when the service sends a message, title
    static QString MessageAlertText();    // alert shown when the service sends a message, text
    static QString WarningToastTitle();   // warning toast: title
    static QString WarningToastText();    // warning toast: description

    // Barcode scanner and text prompt (platform host)
    static QString ScanTopText();            // scanner: top text
    static QString ScanBottomText();         // scanner: bottom text
    static QString ScanFlashButtonText();    // scanner: flash button
    static QString ScanCancelButtonText();   // scanner: cancel button
    static QString PromptTooLongTitle();     // text prompt: too long title
    static QString PromptTooLongMessage();   // text prompt: too long, {0} = maximum length
    static QString PromptTooShortTitle();    // text prompt: too short title
    static QString PromptTooShortMessage();  // text prompt: too short, {0} = minimum length
    static QString PromptErrorButtonText();  // text prompt: error button

    // The app's own name and fixed addresses (the same in every language)
    static QString AppTitle();             // title of the start page and the side menu
    static QString ApplicationNameText();  // information page: first label
    static QString AlertOkText();          // single button of plain alerts
    static QString InfoLinkAddress();      // information page: the terms-of-use address its link opens
};

}  // namespace brevinkart
