#include "app/viewmodels/RegionSelectionViewModel.h"

#include <QPointer>
#include <optional>

#include "app/shell/AnalyticsService.h"
#include "app/shell/LocalizationService.h"
#include "app/shell/LogService.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/entities/TextValue.h"
#include "core/services/ICachedListServiceA.h"
#include "core/services/IStoreListService.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/text/Culture.h"

namespace brevinkart {

QString RegionSelectionViewModel::RegionActionText() { return QStringLiteral("choose-region"); }

// The cultures are the region codes the location service knows; the two
// Finnish choices share one icon.
QList<RegionEntry> RegionSelectionViewModel::AllRegions() {
    return {
        {StringResources::RegionName1(), QStringLiteral("sv-SE"), QStringLiteral("region-se.svg")},
        {StringResources::RegionName2(), QStringLiteral("da-DK"), QStringLiteral("region-dk.svg")},
        {StringResources::RegionName3(), QStringLiteral("fi-FI"), QStringLiteral("region-fi.svg")},
        {StringResources::RegionName4(), QStringLiteral("sv-FI"), QStringLiteral("region-fi.svg")},
        {StringResources::RegionName5(), QStringLiteral("en-GB"), QStringLiteral("region-gb.svg")},
        {StringResources::RegionName6(), QStringLiteral("is-IS"), QStringLiteral("region-is.svg")},
    };
}

RegionSelectionViewModel::RegionSelectionViewModel(std::shared_ptr<IStoreListService> stores,
                                                   std::shared_ptr<ICachedListServiceA> entries)
    : stores_(std::move(stores)),
      cachedEntries_(std::move(entries)),
      entriesModel_(new toolkit::ListModelAdapter(entries_, this)),
      selectRegionCommand_(
          new toolkit::Command([this](const QVariant& parameter) { return SelectRegionAsync(parameter); }, this)),
      dismissCommand_(new toolkit::Command(
          [this](const QVariant& parameter) {
              Location().SetRegionFlag(false);
              selectRegionCommand_->Execute(parameter);
          },
          this)) {
    toolkit::FireAndForget(BuildRegionListAsync());
}

RegionSelectionViewModel::~RegionSelectionViewModel() = default;

QString RegionSelectionViewModel::CurrentRegion() const {
    const std::optional<QLocale>& region = Location().Region();
    return region ? toolkit::CultureName(*region) : QString();
}

QCoro::Task<void> RegionSelectionViewModel::BuildRegionListAsync() {
    if (IsBusy()) co_return;
    BusyScope scope(*this);
    const QString current = toolkit::CultureName(ServiceResolver::Resolve<LocalizationService>()->CurrentCulture());
    for (const RegionEntry& entry : AllRegions()) entries_.Add(entry);
    for (int i = 0; i < entries_.Count(); ++i) {
        if (entries_[i].Culture == current) {
            entries_.RemoveAt(i);
            break;
        }
    }
}

QCoro::Task<void> RegionSelectionViewModel::SelectRegionAsync(QVariant parameter) {
    if (isChoosing_) co_return;
    isChoosing_ = true;
    QPointer<RegionSelectionViewModel> self(this);
    if (parameter.metaType() == QMetaType::fromType<RegionEntry>()) {
        const RegionEntry entry = parameter.value<RegionEntry>();
        const auto localization = ServiceResolver::Resolve<LocalizationService>();
        const QString previous = toolkit::CultureName(localization->CurrentCulture());
        try {
            localization->ChangeLanguage(TextValue(entry.Culture));
        } catch (...) {
            // The language stays as it was: keep the pages, so the user can try again.
            isChoosing_ = false;
            RaiseError({StringResources::ErrorMessageText(), std::current_exception(), {}});
            co_return;
        }
        auto reload = ReloadListsAsync();
        const Refresh refresh = co_await std::move(reload);
        const std::exception_ptr failure = refresh.Failure;
        if (!self) co_return;
        if (failure && keepsRegionOnFailedRefresh_) {
            isChoosing_ = false;
            try {
                localization->ChangeLanguage(TextValue(previous));
            } catch (...) {
                Analytics().ReportError(std::current_exception());
            }
            RaiseError({StringResources::ErrorMessageText(), failure, {}});
            co_return;
        }
        // The new root page is built anyway: the lists load again when they are needed.
        if (failure) RaiseError({StringResources::ErrorMessageText(), failure, {}});
        if (!self) co_return;
        Log().TrackEvent(AnalyticsEventCategory::Region, RegionActionText(), entry.Culture, std::nullopt);
    }
    isChoosing_ = false;
    // Every page goes, this view model's with them.
    ServiceResolver::Resolve<IPageFactory>()->ShowNewRootPage();
}

QCoro::Task<RegionSelectionViewModel::Refresh> RegionSelectionViewModel::ReloadListsAsync() {
    // Held here: the services outlive this view model if its page goes meanwhile.
    const auto storeList = stores_;
    const auto entryList = cachedEntries_;
    std::exception_ptr failure;
    try {
        auto stores = storeList->LoadAsync(true);
        co_await std::move(stores);
        auto entries = entryList->LoadAsync(true);
        co_await std::move(entries);
    } catch (...) {
        failure = std::current_exception();
    }
    co_return Refresh{failure};
}

}  // namespace brevinkart
