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

namespace {

// A command body has no result; the choice's is for the pages that await it.
QCoro::Task<void> WithoutResult(QCoro::Task<bool> choice) { co_await std::move(choice); }

}  // namespace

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
      selectRegionCommand_(new toolkit::Command(
          [this](const QVariant& parameter) { return WithoutResult(SelectRegionAsync(parameter)); }, this)),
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

void RegionSelectionViewModel::SetEndsRegionQuestion(bool value) {
    endsRegionQuestion_ = value;
    if (!value) return;
    const QList<RegionEntry> all = AllRegions();
    if (entries_.Count() == all.size()) return;
    entries_.Clear();
    for (const RegionEntry& entry : all) entries_.Add(entry);
}

QCoro::Task<bool> RegionSelectionViewModel::SelectRegionAsync(QVariant parameter) {
    if (isChoosing_) co_return false;
    isChoosing_ = true;
    QPointer<RegionSelectionViewModel> self(this);
    // What the choice needs after the refresh is held here: the page, and this
    // view model with it, may go meanwhile, and the choice must still end
    // rebuilt or put back, never with the language stored and nothing else.
    const bool keepsRegion = keepsRegionOnFailedRefresh_;
    const bool endsQuestion = endsRegionQuestion_;
    const auto pages = ServiceResolver::Resolve<IPageFactory>();
    const auto location = ServiceResolver::Resolve<LocationService>();
    const auto log = ServiceResolver::Resolve<LogService>();
    const auto analytics = ServiceResolver::Resolve<AnalyticsService>();
    // Raised while the view model is there to raise it; reported otherwise.
    auto fail = [&self, analytics](const std::exception_ptr& failure) {
        if (self)
            self->RaiseError({StringResources::ErrorMessageText(), failure, {}});
        else
            analytics->ReportError(failure);
    };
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
            co_return false;
        }
        auto reload = ReloadListsAsync(stores_, cachedEntries_);
        const Refresh refresh = co_await std::move(reload);
        const std::exception_ptr failure = refresh.Failure;
        if (failure && keepsRegion) {
            try {
                localization->ChangeLanguage(TextValue(previous));
            } catch (...) {
                analytics->ReportError(std::current_exception());
            }
            if (self) self->isChoosing_ = false;
            fail(failure);
            co_return false;
        }
        // The new root page is built anyway: the lists load again when they are needed.
        if (failure) fail(failure);
        log->TrackEvent(AnalyticsEventCategory::Region, RegionActionText(), entry.Culture, std::nullopt);
    }
    if (self) self->isChoosing_ = false;
    // The new start page must not ask for the region again.
    if (endsQuestion) location->SetRegionFlag(false);
    // Every page goes, this view model's with them.
    pages->ShowNewRootPage();
    co_return true;
}

QCoro::Task<RegionSelectionViewModel::Refresh> RegionSelectionViewModel::ReloadListsAsync(
    std::shared_ptr<IStoreListService> storeList, std::shared_ptr<ICachedListServiceA> entryList) {
    // The services are parameters, so they outlive this view model if its page goes meanwhile.
    std::exception_ptr failure;
    try {
        auto stores = storeList->LoadAsync(true);
        co_await std::move(stores);
        auto entries = entryList->LoadAsync(true);
        co_await std::move(entries);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // What the lists still hold is the old region's: fetched again at the next load, not
        // taken as fresh for another day.
        storeList->MarkStale();
        entryList->MarkStale();
    }
    co_return Refresh{failure};
}

}  // namespace brevinkart
