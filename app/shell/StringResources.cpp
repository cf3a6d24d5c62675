/*
 * Gives each string key a static getter of the same name; the getters and the list of keys are
 * generated from one macro list. A getter passes its own name to Get, which picks the culture and
 * asks a single shared StringResourceManager. The culture is a process-wide override set with
 * SetCulture, or the default QLocale while there is no override. One mutex guards the override and
 * the manager guards its own tables, so texts can be read from several threads. A key that no
 * table on the culture's chain holds gives a null string.
 */
#include "app/shell/StringResources.h"

#include <mutex>

namespace brevinkart {

namespace {

// Guards currentCulture. It is held just for the copy or the assignment and is released before a
// table lookup begins, so it is not held together with the manager's own mutex and the two cannot
// deadlock.
std::mutex cultureMutex;
// No value means no override, which differs from holding the C locale: without a value the default
// QLocale decides, while the C locale leads to the neutral table alone.
std::optional<QLocale> currentCulture;

}  // namespace

const StringResourceManager& StringResources::ResourceManager() {
    // Built on the first call; concurrent first callers wait for that one construction. Sharing
    // one manager also shares its loaded tables among all getters. The path starts with ":/", so
    // the tables are read from the resources built into the program. The manager appends the
    // culture and the extension: "sv-SE" is looked for in
    // ":/app/shell/strings/strings.sv-SE.json". A table that was not built in is treated as
    // absent, so its lookups move on along the chain instead of failing.
    static const StringResourceManager manager(QStringLiteral(":/app/shell/strings/strings"));
    return manager;
}

// Returns a copy made under the lock, so the caller can go on using it while another thread sets a
// different culture. A reference would be read after the lock is gone.
std::optional<QLocale> StringResources::Culture() {
    std::lock_guard lock(cultureMutex);
    return currentCulture;
}

// Takes effect at the next lookup, because the getters keep no text of their own. Strings already
// handed out stay in the old language and nothing is notified here, so whoever shows them has to
// read them again. Passing std::nullopt removes the override. Tables already loaded stay cached by
// culture, so switching back to an earlier one reads no file again.
void StringResources::SetCulture(std::optional<QLocale> culture) {
    std::lock_guard lock(cultureMutex);
    currentCulture = std::move(culture);
}

QString StringResources::Get(const QString& key) {
    // With an override of sv-SE the manager tries "sv-SE", then "sv", then the neutral table.
    // Without one, QLocale() is the default locale, which QLocale::setDefault can change. The
    // culture is read anew for each call, so two getters called on either side of a SetCulture can
    // answer in different languages. The exception for a malformed table is not caught here and
    // reaches the caller of the getter.
    return ResourceManager().GetString(key, Culture().value_or(QLocale()));
}

// The argument X is itself a macro, applied to each name in turn, so one list can produce
// different code. A new text needs an entry here, a getter declared under the same name in the
// class, and a value under exactly that key in the neutral table. Renaming an entry renames its
// key too, and the tables must follow. A name entered twice defines its getter twice and does not
// compile. Each line but the last must end in the backslash, and a // comment inside the list
// would swallow the entries after it.
#define BREVINKART_STRING_KEYS(X)    \
    X(MenuEntry1Title)               \
    X(MenuEntry3Title)               \
    X(MenuEntry4Title)               \
    X(MenuEntry5Title)               \
    X(MenuEntry6Title)               \
    X(MenuEntry7Title)               \
    X(FeaturePage01Title)            \
    X(FeaturePage02Title)            \
    X(PageKind3Title)                \
    X(PageKind4Title)                \
    X(ProductOverviewTitle)          \
    X(FeaturePage06Title)            \
    X(FeaturePage07Title)            \
    X(FeaturePage08Title)            \
    X(FeaturePage09Title)            \
    X(FeaturePage10Title)            \
    X(FeaturePage16Title)            \
    X(FeaturePage18Title)            \
    X(FeaturePage19Title)            \
    X(FeaturePage20Title)            \
    X(FeaturePage21Title)            \
    X(FeaturePage27TabTitleA)        \
    X(FeaturePage27TabTitleB)        \
    X(ProductListPageTitle)          \
    X(CategoryRootTitle)             \
    X(StoreDetailsTitle)             \
    X(RegionSelectionTitle)          \
    X(ErrorAlertTitle)               \
    X(RetryButtonText)               \
    X(ErrorDismissText)              \
    X(ErrorMessageText)              \
    X(NoConnectionText)              \
    X(OkButtonText)                  \
    X(AcceptButtonText)              \
    X(CancelButtonText)              \
    X(PermissionAlertTitle)          \
    X(PermissionAlertMessage)        \
    X(ToolbarButtonText)             \
    X(StatusText0)                   \
    X(StatusText1)                   \
    X(StatusText2)                   \
    X(StatusText3)                   \
    X(StatusText4)                   \
    X(ListStatusText0)               \
    X(SortOptionText0)               \
    X(SortOptionText1)               \
    X(SortOptionText2)               \
    X(SortOptionText3)               \
    X(SortOptionText4)               \
    X(StartHeadline)                 \
    X(SearchPlaceholder)             \
    X(SearchTooShortText)            \
    X(NearestStoreButtonText)        \
    X(OtherStoresButtonText)         \
    X(FindStoresButtonText)          \
    X(NoStoreFoundText)              \
    X(NoStoreFoundHint)              \
    X(LocationUnavailableText)       \
    X(LocationUnavailableHint)       \
    X(DistanceUnitText)              \
    X(DistanceUnitMilesText)         \
    X(StoreButtonSelectedText)       \
    X(StoreButtonNoneText)           \
    X(RegionChoiceText)              \
    X(ClosedText)                    \
    X(TodayText)                     \
    X(TomorrowText)                  \
    X(OpenAllDayText)                \
    X(OpeningHoursHeading)           \
    X(SpecialHoursHeading)           \
    X(OpenNowText)                   \
    X(CallStoreText)                 \
    X(DirectionsText)                \
    X(MyStoreText)                   \
    X(IsMyStoreText)                 \
    X(PositionNoticeTitle)           \
    X(PositionNoticeText)            \
    X(StoreSegmentTitle0)            \
    X(StoreSegmentTitle1)            \
    X(StoreSegmentTitle2)            \
    X(StoreListEmptyText)            \
    X(StoreCaptionText)              \
    X(ChooseStoreText)               \
    X(NoStoreSelectedText)           \
    X(ProductAddedText)              \
    X(ProductActionToastText)        \
    X(AddToListButtonText)           \
    X(AvailabilityButtonText)        \
    X(AvailabilityLinkText)          \
    X(AvailabilityCaptionText)       \
    X(RowNoteText)                   \
    X(FirstBadgeText)                \
    X(SecondBadgeText)               \
    X(KeyValueGridHeading)           \
    X(PriceLinesTitle)               \
    X(DetailRowsTitle)               \
    X(DetailRowLinkText)             \
    X(DocumentDefaultTitleA)         \
    X(DocumentDefaultTitleB)         \
    X(ProductFilterTitle)            \
    X(ProductFilterFirstGroupTitle)  \
    X(ProductFilterSecondGroupTitle) \
    X(ProductFilterPriceTitle)       \
    X(ProductFilterApplyText)        \
    X(ProductFilterResetText)        \
    X(ResultCountFormat)             \
    X(ResultCountOneText)            \
    X(ResultBarInitialText)          \
    X(SearchDefaultTitle)            \
    X(NoResultsTitleText)            \
    X(NoResultsButtonText)           \
    X(NoResultsCodeText)             \
    X(NoResultsCodeHint)             \
    X(NoResultsQueryPrefix)          \
    X(NoResultsQuerySuffix)          \
    X(NoResultsQueryHint)            \
    X(AllProductsText)               \
    X(CategoryActionText)            \
    X(OrdinaryPriceText)             \
    X(PriceLineFormat)               \
    X(PriceLineUnitText)             \
    X(UnitPriceText)                 \
    X(RatingCountFormat)             \
    X(InStockAtStoreFormat)          \
    X(NoStoreForStockText)           \
    X(EntryConfirmFormat)            \
    X(EntryConfirmText)              \
    X(ReplyCountFormat)              \
    X(ShowMoreText)                  \
    X(NoEntriesText)                 \
    X(DefaultListName)               \
    X(NewListText)                   \
    X(NewListPromptText)             \
    X(ChooseListTitle)               \
    X(SortOptionsTitle)              \
    X(ConfirmActionTitle)            \
    X(ConfirmActionText)             \
    X(ConfirmItemActionText)         \
    X(ConfirmListActionFormat)       \
    X(ToolbarShareText)              \
    X(ToolbarSortText)               \
    X(ToolbarListsText)              \
    X(ToolbarClearText)              \
    X(ToolbarScanText)               \
    X(ToolbarDeleteListText)         \
    X(EmptyListHeading)              \
    X(EmptyListText)                 \
    X(EmptyListButtonText)           \
    X(FirstTotalCaption)             \
    X(SecondTotalCaption)            \
    X(StatusLinkCommand)             \
    X(UnsupportedCodeTitle)          \
    X(ProductNotFoundTitle)          \
    X(TickedOffText)                 \
    X(UntickedText)                  \
    X(ShareTitle)                    \
    X(SavedListsTitle)               \
    X(FeaturePage01IntroText)        \
    X(CardNumberLabelText)           \
    X(SecondFieldLabelText)          \
    X(CardTileLabelA)                \
    X(CardTileLabelB)                \
    X(CardTileLabelC)                \
    X(CardTileTitle)                 \
    X(DarkCardTileTitle)             \
    X(ScanCardButtonText)            \
    X(SubmitButtonText)              \
    X(WrongNumberText)               \
    X(RegistrationStatusText2)       \
    X(RegistrationStatusText3)       \
    X(RegistrationStatusText4)       \
    X(FeaturePage05NewTitle)         \
    X(FeaturePage05EditTitle)        \
    X(FeaturePage05PromptText)       \
    X(FeaturePage05WarningTitle)     \
    X(FeaturePage05SecondButtonText) \
    X(FeaturePage09ActionText)       \
    X(FeaturePage10Notice)           \
    X(FeaturePage11Heading)          \
    X(FeaturePage11Text)             \
    X(FeaturePage11ButtonText)       \
    X(FeaturePage12Heading)          \
    X(FeaturePage12Text)             \
    X(FeaturePage12ButtonText)       \
    X(FeaturePage34ToolbarText)      \
    X(CardConfirmTitle)              \
    X(CardConfirmMessage)            \
    X(CardCaptionOne)                \
    X(CardCaptionTwo)                \
    X(CardCaptionThree)              \
    X(CardCaptionFour)               \
    X(CardActionOneText)             \
    X(CardActionTwoText)             \
    X(RegionSelectionHeading)        \
    X(RegionChangeConfirmTitle)      \
    X(RegionName1)                   \
    X(RegionName2)                   \
    X(RegionName3)                   \
    X(RegionName4)                   \
    X(RegionName5)                   \
    X(RegionName6)                   \
    X(SettingsRegionRowTitle)        \
    X(SettingsSwitchRowTitle)        \
    X(InfoIntroText)                 \
    X(InfoContactHeading)            \
    X(InfoFirstLabel)                \
    X(InfoFirstValue)                \
    X(InfoSecondLabel)               \
    X(InfoSecondValue)               \
    X(InfoLinkText)                  \
    X(InfoListHeading)               \
    X(ContactPhoneText)              \
    X(ContactAddressText)            \
    X(UpdateRequiredText)            \
    X(AppUpdateAvailableText)        \
    X(MessageKindTitle0)             \
    X(MessageKindTitle1)             \
    X(MessageKindTitle2)             \
    X(MessageKindDetail0)            \
    X(MessageKindDetail1)            \
    X(MessageFormHeading)            \
    X(MessageFormIntro)              \
    X(MessageFormNameLabel)          \
    X(MessageFormContactLabel)       \
    X(MessageFormTextLabel)          \
    X(MessageFormSendText)           \
    X(MessageFormCancelText)         \
    X(MessageSettingLabel)           \
    X(MessageSentText)               \
    X(FeaturePage04Title)            \
    X(FeaturePage11Title)            \
    X(FeaturePage12Title)            \
    X(FeaturePage27Title)            \
    X(FeaturePage28Title)            \
    X(FeaturePage28Text)             \
    X(FeaturePage32Title)            \
    X(FeaturePage33Title)            \
    X(FeaturePage34Title)            \
    X(FeaturePage36Title)            \
    X(FeaturePage36Heading)          \
    X(MessageKindDetail2)            \
    X(InfoVersionLabel)              \
    X(InfoThirdLabel)                \
    X(InfoThirdValue)                \
    X(StoreSortByNameText)           \
    X(StoreSortByDistanceText)       \
    X(CallConfirmFormat)             \
    X(MapsUnavailableText)           \
    X(ShareListTextFormat)           \
    X(CardConnectedText)             \
    X(LoadingText)                   \
    X(NoPageAlertTitle)              \
    X(NoPageAlertMessage)            \
    X(VersionAlertTitle)             \
    X(MessageAlertTitle)             \
    X(MessageAlertText)              \
    X(WarningToastTitle)             \
    X(WarningToastText)              \
    X(ScanTopText)                   \
    X(ScanBottomText)                \
    X(ScanFlashButtonText)           \
    X(ScanCancelButtonText)          \
    X(PromptTooLongTitle)            \
    X(PromptTooLongMessage)          \
    X(PromptTooShortTitle)           \
    X(PromptTooShortMessage)         \
    X(PromptErrorButtonText)         \
    X(AppTitle)                      \
    X(ApplicationNameText)           \
    X(AlertOkText)                   \
    X(InfoLinkAddress)

// #Name turns the identifier into a string literal, so X(OkButtonText) becomes a function
// OkButtonText() that returns Get(QStringLiteral("OkButtonText")). The key is thus spelled as the
// function is, letter case included.
#define BREVINKART_STRING_GETTER(Name) \
    QString StringResources::Name() { return Get(QStringLiteral(#Name)); }
// Expands to the definitions of all listed getters; no semicolon follows because each one is a
// complete function body. A listed name that the class does not declare fails to compile here,
// whereas a declared getter left out of the list shows up only as a link error once something
// calls it.
BREVINKART_STRING_KEYS(BREVINKART_STRING_GETTER)
#undef BREVINKART_STRING_GETTER

const QStringList& StringResources::Keys() {
// The comma belongs to the expansion and separates the elements; the one left over after the last
// name is allowed in a braced list.
#define BREVINKART_STRING_KEY(Name) QStringLiteral(#Name),
    // Filled once, on the first call, in the order of the macro list, so it names exactly the keys
    // that have generated getters. No table is consulted, so a key's presence here does not show
    // that it has a text in some culture; GetString has to be asked for that.
    static const QStringList keys{BREVINKART_STRING_KEYS(BREVINKART_STRING_KEY)};
#undef BREVINKART_STRING_KEY
    // The list is static, so the returned reference stays valid after the call and repeated calls
    // copy nothing.
    return keys;
}

#undef BREVINKART_STRING_KEYS

}  // namespace brevinkart
