/*
 * Fills a fixed shop catalogue in memory and answers lookups, searches and JSON requests from it.
 * The constructor does all the building, categories first, because products take their lists and
 * texts from the category tree and store their finished JSON at once. Nearly every value comes
 * from a running number by remainders, so each start gives the same data, apart from one store
 * that is closed on the day of the build. A typed query goes through ParseProductQueryText into a
 * ProductQuery and then to Search. Lookups and searches return pointers into the catalogue's own
 * containers, so the catalogue must outlive them.
 */
#include "sample-service/SampleCatalogue.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace brevinkart::sample {

namespace {

// Leaves[c] holds the lists below Children[c]. BuildCategories loops to a literal 3 on both levels
// and numbers from the Id: child c is Id + 100 * (c + 1), and each leaf adds 10 * (l + 1) to its
// child. 1000 therefore gives 1100, 1200 and 1300, with 1110, 1120 and 1130 below the first.
struct TopCategory {
    int Id;
    const char* Name;
    const char* Children[3];
    const char* Leaves[3][3];
};

// Five ordinary top-level categories with two more levels below each.
const TopCategory kTopCategories[] = {
    {1000,
     "Fruit and vegetables",
     {"Fruit", "Vegetables", "Herbs and salads"},
     {{"Apples", "Citrus fruit", "Berries"},
      {"Root vegetables", "Tomatoes", "Onions"},
      {"Fresh herbs", "Salad leaves", "Sprouts"}}},
    {2000,
     "Dairy and eggs",
     {"Milk", "Cheese", "Eggs and butter"},
     {{"Whole milk", "Oat drinks", "Yoghurt"},
      {"Hard cheese", "Soft cheese", "Sliced cheese"},
      {"Eggs", "Butter", "Cream"}}},
    {3000,
     "Bakery",
     {"Bread", "Pastries", "Crispbread"},
     {{"White bread", "Rye bread", "Rolls"}, {"Buns", "Cakes", "Cookies"}, {"Thin crispbread", "Crackers", "Rusks"}}},
    {4000,
     "Household",
     {"Cleaning", "Paper", "Laundry"},
     {{"Dish soap", "Surface cleaner", "Sponges"},
      {"Kitchen roll", "Toilet paper", "Napkins"},
      {"Detergent", "Softener", "Stain remover"}}},
    {5000,
     "Drinks",
     {"Juice", "Water", "Coffee and tea"},
     {{"Orange juice", "Apple juice", "Smoothies"},
      {"Still water", "Sparkling water", "Flavoured water"},
      {"Ground coffee", "Coffee beans", "Tea"}}},
};

// The special top-level category: its children are product lists directly.
constexpr int kGardenId = 2063;
// BuildCategories reads exactly five names and gives them the ids 2073, 2083, 2093, 2103 and 2113.
// These lie among the ids below 2000 (2100, 2110, 2120 and so on) without meeting one, because
// they end in 3.
const char* const kGardenLeaves[] = {"Seeds", "Soil", "Pots", "Garden tools", "Outdoor lights"};

// Top-level categories added after the ones above (so the products above keep their numbers):
// each holds two product lists directly, numbered Id * 10 + 1 and + 2. 2129 is the featured one.
struct FlatCategory {
    int Id;
    const char* Name;
    const char* Leaves[2];
};
// The leaf ids have five digits, 10301 or 21292 for example, so they cannot meet the four-digit
// ids of the other tables.
const FlatCategory kFlatCategories[] = {
    {1030, "Meat and fish", {"Fresh meat", "Fresh fish"}},
    {1031, "Frozen food", {"Frozen vegetables", "Ice cream"}},
    {1032, "Pantry", {"Pasta and rice", "Canned food"}},
    {1033, "Sweets and snacks", {"Chocolate", "Crisps"}},
    {1034, "Baby and child", {"Baby food", "Nappies"}},
    {1035, "Health and beauty", {"Shampoo", "Toothpaste"}},
    {1036, "Pets", {"Dog food", "Cat food"}},
    {2129, "Seasonal", {"Christmas", "Summer"}},
};

// BuildProducts picks from this list with a literal % 8, so the length and that number must change
// together.
const char* const kBrands[] = {"Nordic Farm",  "Green Valley", "Baker's Choice", "Blue Harbour",
                               "Sunny Fields", "Everyday",     "Premium Select", "Eco Nest"};
// One variant for each product of a leaf: kPerLeaf in BuildProducts must not exceed the 13 names
// here.
const char* const kVariants[] = {"Classic", "Organic", "Large", "Small",  "Family pack", "Light", "Extra",
                                 "Mild",    "Strong",  "Fresh", "Select", "Value",       "Deluxe"};
// Read with a literal % 7 in ProductJson, where the same product gets the same origin in its
// subtitle, its facts and its labels.
const char* const kOrigins[] = {"Sweden", "Norway", "Denmark", "Finland", "Spain", "Italy", "Netherlands"};
// Read with a literal % 10 for the writers of reviews and questions.
const char* const kAuthors[] = {"Anna", "Bjorn", "Carla", "David", "Elin", "Frans", "Greta", "Hugo", "Ida", "Jonas"};

// The postcode is text because it is only shown and joined with the town, never calculated with.
struct TownSeed {
    const char* Town;
    const char* Postcode;
    double Latitude;
    double Longitude;
};

// A town's position decides its id (101 + i), its hours and its special days, so a row put in the
// middle changes every store after it. The first two rows also become the store that never closes
// and the one closed today. The 18 rows take the ids 101 to 118; the list may grow until it
// reaches 130, which a default store uses.
const TownSeed kNorthTowns[] = {
    {"Alvik", "90110", 63.825, 20.263},   {"Bergsby", "90120", 63.842, 20.301},  {"Dalnas", "90130", 63.801, 20.221},
    {"Ekeby", "90140", 63.860, 20.342},   {"Fjallby", "90150", 63.776, 20.190},  {"Granvik", "90160", 63.889, 20.415},
    {"Hammaro", "91110", 64.750, 20.950}, {"Isberga", "91120", 64.780, 21.020},  {"Jarnvik", "91130", 64.720, 20.880},
    {"Kallby", "92110", 65.580, 22.150},  {"Lodingen", "92120", 65.610, 22.210}, {"Marby", "92130", 65.540, 22.080},
    {"Norrvik", "93110", 66.020, 21.700}, {"Oresund", "93120", 66.050, 21.760},  {"Prastby", "94110", 62.630, 17.940},
    {"Rasbo", "94120", 62.660, 17.990},   {"Skogby", "94130", 62.600, 17.880},   {"Tjarnby", "94140", 62.690, 18.050},
};

// These 18 rows take the ids 201 to 218. The next id, 219, belongs to a default store, so one more
// row here would give two stores the same id unless that one moves.
const TownSeed kSouthTowns[] = {
    {"Almhult", "20110", 55.605, 13.003},    {"Backby", "20120", 55.592, 13.021},
    {"Dalby", "20130", 55.620, 12.980},      {"Eslov", "20140", 55.580, 12.960},
    {"Fargelanda", "20150", 55.640, 13.050}, {"Grimslov", "20160", 55.570, 13.070},
    {"Hoor", "21110", 55.700, 13.190},       {"Ingelstad", "21120", 55.720, 13.220},
    {"Jamjo", "21130", 55.680, 13.150},      {"Kivik", "22110", 56.040, 12.690},
    {"Limhamn", "22120", 56.060, 12.720},    {"Malmby", "22130", 56.020, 12.660},
    {"Nosaby", "23110", 56.160, 15.590},     {"Olofstrom", "23120", 56.180, 15.620},
    {"Perstorp", "24110", 57.710, 11.970},   {"Rydeback", "24120", 57.730, 12.000},
    {"Sjobo", "24130", 57.690, 11.940},      {"Tomelilla", "24140", 57.750, 12.030},
};

// The stores the app falls back to in each market when the customer has chosen none.
const TownSeed kDefaultNorthTowns[] = {{"Umeby", "90210", 63.830, 20.250}, {"Vasterby", "90220", 63.850, 20.280}};
const TownSeed kDefaultSouthTowns[] = {{"Alnarp", "20210", 55.610, 13.010}, {"Bjarred", "20220", 55.600, 13.030}};

// The texts of a store record, in one language.
struct StoreTexts {
    // Monday comes first: BuildStores numbers the days from 1 by position and treats positions 5
    // and 6 as Saturday and Sunday.
    const char* DayNames[7];
    const char* ChristmasEve;
    const char* ChristmasDay;
    const char* NewYearsEve;
    const char* NewYearsDay;
    const char* Stocktaking;
    const char* Hypermarket;
    const char* Supermarket;
};

const StoreTexts kEnglishStoreTexts = {
    {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
    "Christmas Eve",
    "Christmas Day",
    "New Year's Eve",
    "New Year's Day",
    "Stocktaking",
    "Hypermarket",
    "Supermarket",
};

// Read with QString::fromUtf8, so the source must be stored and compiled as UTF-8 for the letters
// outside ASCII to survive.
const StoreTexts kSwedishStoreTexts = {
    {"Måndag", "Tisdag", "Onsdag", "Torsdag", "Fredag", "Lördag", "Söndag"},
    "Julafton",
    "Juldagen",
    "Nyårsafton",
    "Nyårsdagen",
    "Inventering",
    "Stormarknad",
    "Livsmedelsbutik",
};

// The information entries: title, and the text below it.
struct EntryTexts {
    const char* Title;
    const char* Text;
};

// Row i here and row i of the Swedish list describe the same entry, since the id, picture and
// address come from the position alone. EntriesJson reads eight rows from whichever list it picks,
// so both need at least eight.
const EntryTexts kEnglishEntries[] = {
    {"Opening hours", "About opening hours."},
    {"Home delivery", "About home delivery."},
    {"Click and collect", "About click and collect."},
    {"Gift cards", "About gift cards."},
    {"Recycling", "About recycling."},
    {"Pharmacy", "About pharmacy."},
    {"Bakery counter", "About bakery counter."},
    {"Customer club", "About customer club."},
};

const EntryTexts kSwedishEntries[] = {
    {"Öppettider", "Om öppettider."},
    {"Hemleverans", "Om hemleverans."},
    {"Klicka och hämta", "Om klicka och hämta."},
    {"Presentkort", "Om presentkort."},
    {"Återvinning", "Om återvinning."},
    {"Apotek", "Om apotek."},
    {"Bageridisk", "Om bageridisken."},
    {"Kundklubb", "Om kundklubben."},
};

// Builds a 13-digit number: the prefix 73, the last ten digits of the seed padded with zeros, and
// the EAN check digit. The seed must not be negative, or a minus sign would land among the digits.
// Two seeds that differ by a multiple of 10000000000 give the same number.
QString Ean13(qint64 seed) {
    QString digits = QStringLiteral("73") + QString::number(seed % 10000000000LL).rightJustified(10, QLatin1Char('0'));
    int sum = 0;
    // Counted from the left, digits weigh 1 and 3 in turn. For the first product the twelve digits
    // are 737100000031: the places of weight 1 add up to 17 and those of weight 3 to 15, so the
    // sum is 32.
    for (int i = 0; i < 12; ++i) sum += (digits.at(i).digitValue()) * ((i % 2 == 0) ? 1 : 3);
    // The check digit lifts the sum to the next multiple of ten: 32 gives 8, and so 7371000000318.
    // The outer % 10 turns the 10 that a sum ending in 0 would give into 0.
    return digits + QString::number((10 - sum % 10) % 10);
}

// Rounds to whole cents, so that a price such as 14.95 * 0.75 = 11.2125 is stored, compared and
// sent as 11.21.
double Cents(double value) { return std::round(value * 100.0) / 100.0; }

// Writes midnight without a time zone, as in 2026-12-24T00:00:00.
QString IsoDate(const QDate& date) { return date.toString(Qt::ISODate) + QStringLiteral("T00:00:00"); }

}  // namespace

// The first active price wins, whatever its type, so the order in Prices decides. With an active
// 13 before an active 7 the special price is returned; with an active 7 before an active 100 the
// member price is not. Without an active price the result is 0.
double SampleProduct::CurrentPrice() const {
    for (const auto& price : Prices)
        if (price.IsActive) return price.Amount;
    return 0;
}

// Built on the first call and kept until the program ends, so the reference stays valid. The names
// are the same ones BuildStores writes into Region.
const QStringList& SampleCatalogue::Regions() {
    static const QStringList regions{QStringLiteral("north"), QStringLiteral("south")};
    return regions;
}

// Splits the text at each @ and reads the parts as category or brand clauses, with everything else
// as free words. "milk @brand=Eco Nest @category=2110" gives the word milk, the brand "eco nest"
// and the category 2110. Results are added to what query already holds, and a false return may
// leave it partly filled; error is set only then.
bool ParseProductQueryText(const QString& text, ProductQuery& query, QString& error) {
    const QStringList chunks = text.split(QLatin1Char('@'));
    // What stands before the first @ is never a clause, even if it reads like category=5. An empty
    // text gives one empty chunk and so no words.
    QString freeText = chunks.value(0);
    for (qsizetype i = 1; i < chunks.size(); ++i) {
        const QString chunk = chunks.at(i).trimmed();
        const qsizetype equals = chunk.indexOf(QLatin1Char('='));
        const QString key = equals < 0 ? QString() : chunk.left(equals).trimmed().toLower();
        // A value runs to the next @ and may contain spaces, which brand names need. Words meant
        // as free text must therefore come before the clauses: in "@brand=eco nest milk" the brand
        // is "eco nest milk".
        const QString value = equals < 0 ? QString() : chunk.mid(equals + 1).trimmed();
        if (key == QLatin1String("category")) {
            bool ok = false;
            const int id = value.toInt(&ok);
            // An empty value, a value with other text in it and a number too large for an int all
            // fail in toInt and end the parsing, instead of quietly searching every category.
            if (!ok || id < 0) {
                error = QStringLiteral("malformed category clause");
                return false;
            }
            // A later category clause replaces an earlier one, while brand clauses add up and
            // Search accepts a product of any of them.
            query.CategoryId = id;
        } else if (key == QLatin1String("brand") && !value.isEmpty()) {
            // Lower case is needed here: Search compares these with the lower-case form of each
            // product's brand.
            query.Brands << value.toLower();
        } else {
            // An unknown key, an empty brand or a part without = ends up here. "a@b" thus becomes
            // the two words a and b; the @ itself is lost.
            freeText += QLatin1Char(' ') + chunk;  // not a clause: plain words
        }
    }
    // Runs of white space count as one break and leave no empty words. The lower case matters for
    // the label words in Search, which are compared exactly.
    for (const QString& word : freeText.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        query.Words << word;
    return true;
}

// BuildProducts needs the finished category tree, both for its list of leaves and for the names
// that ProductJson looks up. The stores and cards depend on neither.
SampleCatalogue::SampleCatalogue() {
    BuildCategories();
    BuildProducts();
    BuildStores();
    BuildCards();
}

// Adds each parent before its children, in the order CategoriesJson later sends. The order of the
// leaves also sets the product numbers, so inserting a leaf renumbers every product after it, with
// its id, price and EAN.
void SampleCatalogue::BuildCategories() {
    auto add = [this](int id, int parent, int kind, int facetGroup, const QString& name) {
        // The index is taken before the push, when size() is still the position the new entry will
        // get.
        categoryIndex_[id] = categories_.size();
        categories_.push_back({id, parent, kind, facetGroup, name});
    };
    int order = 0;
    for (const auto& top : kTopCategories) {
        add(top.Id, 0, 1, 0, QString::fromUtf8(top.Name));
        for (int c = 0; c < 3; ++c) {
            const int childId = top.Id + 100 * (c + 1);
            // Kind 1 marks an entry with further entries below it and kind 3 a list that holds
            // products; BuildProducts selects on the 3. Here and in the other calls for entries
            // below the top, the facet group is the parent's id.
            add(childId, top.Id, 1, top.Id, QString::fromUtf8(top.Children[c]));
            for (int l = 0; l < 3; ++l)
                add(childId + 10 * (l + 1), childId, 3, childId, QString::fromUtf8(top.Leaves[c][l]));
        }
        // The special category sits between the second and third ordinary one.
        if (++order == 2) {
            add(kGardenId, 0, 1, 0, QStringLiteral("Garden"));
            for (int l = 0; l < 5; ++l)
                add(kGardenId + 10 * (l + 1), kGardenId, 3, kGardenId, QString::fromUtf8(kGardenLeaves[l]));
        }
    }
    for (const auto& top : kFlatCategories) {
        add(top.Id, 0, 1, 0, QString::fromUtf8(top.Name));
        for (int l = 0; l < 2; ++l) add(top.Id * 10 + l + 1, top.Id, 3, top.Id, QString::fromUtf8(top.Leaves[l]));
    }
}

// Makes 13 products for each leaf, 858 for the 66 leaves. n runs on across the leaves and drives
// nearly every property; the different divisors let the special cases mix, so that a product
// without pictures may also have an offer or a document.
void SampleCatalogue::BuildProducts() {
    // These pointers stay valid because nothing is added to categories_ while the products are
    // built.
    std::vector<const SampleCategory*> leaves;
    for (const auto& category : categories_)
        if (category.Kind == 3) leaves.push_back(&category);

    constexpr int kPerLeaf = 13;
    int n = 0;
    for (size_t l = 0; l < leaves.size(); ++l) {
        for (int i = 0; i < kPerLeaf; ++i, ++n) {
            SampleProduct p;
            p.Index = n;
            p.Id = 4100000001LL + n * 7LL;
            p.CategoryId = leaves[l]->Id;
            // As 3 and 8 share no factor, eight products in a row get eight different brands. The
            // leaf number shifts the start: product 13, the first of leaf 1, gives (39 + 1) % 8 =
            // 0, the first brand.
            p.Brand = QString::fromUtf8(kBrands[(n * 3 + static_cast<int>(l)) % 8]);
            p.Name = leaves[l]->Name + QLatin1Char(' ') + QString::fromUtf8(kVariants[i]);
            // Ids are 7 apart, so the seeds are 217 apart. All 858 stay within a span of about
            // 186000, far below the ten digits Ean13 keeps, and no two products share an EAN.
            p.Ean = Ean13(p.Id * 31);
            // Prices end in .95 and run from 5.95 to 104.95. Product 1 gives 37 / 4 = 9.25, plus 5
            // is 14.25, cut to 14, so 14.95.
            const double base = Cents(std::floor(5 + ((n * 37) % 400) / 4.0) + 0.95);
            // Each case puts the price that applies first, as CurrentPrice needs. ProductJson
            // numbers the prices from 1 in this same order.
            switch (n % 6) {
                case 0:  // offer with the regular price behind it
                    p.Prices = {{12, Cents(base * 0.8), true}, {7, base, false}};
                    break;
                case 1:  // campaign with an ordinary price behind it
                    p.Prices = {{14, Cents(base * 0.75), true}, {3, base, false}};
                    break;
                case 2:  // special price first, display price second
                    p.Prices = {{13, Cents(base * 0.9), true}, {7, base, true}};
                    break;
                case 3:  // member price that applies
                    p.Prices = {{7, base, true}, {100, Cents(base * 0.85), true}};
                    break;
                case 4:  // member price that does not apply now
                    p.Prices = {{7, base, true}, {100, Cents(base * 0.85), false}};
                    break;
                default:
                    p.Prices = {{7, base, true}};
            }
            // Every eleventh product, from the very first on, is outside the assortment, and
            // Search finds it only with IncludeAll. FindProduct and FindByEan return it like any
            // other.
            p.InAssortment = n % 11 != 0;
            p.ReviewCount = n % 9;
            p.QuestionCount = n % 4;
            p.HasDocument = n % 10 == 0;
            // Must come after the other fields are set: ProductJson copies them into the stored
            // text, and a later change to a field would not show there.
            p.Json = ProductJson(p);
            // Both indexes must be filled before the product is moved away, while its id and EAN
            // can still be read and size() is its coming position.
            productIndex_[p.Id] = products_.size();
            eanIndex_[p.Ean] = products_.size();
            products_.push_back(std::move(p));
        }
    }
}

// Puts together the full product record from the fields of p and from remainders of its Index.
// Null, an empty list and a left-out key are all used on purpose for different products, so that a
// reader of the data meets each of them.
QByteArray SampleCatalogue::ProductJson(const SampleProduct& p) const {
    const int n = p.Index;
    const SampleCategory* leaf = FindCategory(p.CategoryId);
    const SampleCategory* parent = leaf ? FindCategory(leaf->ParentId) : nullptr;

    QJsonArray images;
    // Every seventeenth product keeps an empty list, the case without a picture.
    if (n % 17 != 0) {
        // Twelve pictures are shared, with two-digit numbers: product 14 gets swatch-02.png and,
        // being even, swatch-07.png as well.
        images.append(QStringLiteral("products/swatch-%1.png").arg(n % 12, 2, 10, QLatin1Char('0')));
        if (n % 2 == 0)
            images.append(QStringLiteral("products/swatch-%1.png").arg((n + 5) % 12, 2, 10, QLatin1Char('0')));
    }
    QJsonArray prices;
    bool offer = false, campaign = false;
    for (size_t k = 0; k < p.Prices.size(); ++k) {
        const auto& price = p.Prices[k];
        prices.append(QJsonObject{{QStringLiteral("Number"), static_cast<int>(k + 1)},
                                  {QStringLiteral("IsActive"), price.IsActive},
                                  {QStringLiteral("Amount"), price.Amount},
                                  {QStringLiteral("PriceType"), price.PriceType}});
        // Type 14 counts as both offer and campaign, type 12 as an offer alone. A price that is
        // not active sets neither flag.
        offer = offer || (price.IsActive && (price.PriceType == 12 || price.PriceType == 14));
        campaign = campaign || (price.IsActive && price.PriceType == 14);
    }
    static const char* const kUnits[] = {"kg", "l", "pcs", "kg"};
    // Every fifth product has null instead of a quantity. The others pair an amount from 0.5 to
    // 2.0 with a unit by the same remainder: product 6 gives 6 % 4 = 2, so 1.5 pcs.
    const QJsonValue unit = n % 5 == 4
                                ? QJsonValue(QJsonValue::Null)
                                : QJsonValue(QJsonObject{{QStringLiteral("Value"), 0.5 * (1 + n % 4)},
                                                         {QStringLiteral("Unit"), QString::fromUtf8(kUnits[n % 4])}});
    QJsonArray labels;
    if (n % 3 == 0) {
        // The label with SortOrder 2 is put in first, so the position in the list is not the
        // display order. Search finds these same products, those with n % 3 == 0, by the words
        // organic and local; the two conditions must stay alike.
        labels.append(QJsonObject{{QStringLiteral("Text1"), QStringLiteral("Organic")},
                                  {QStringLiteral("Text2"), QStringLiteral("EU")},
                                  {QStringLiteral("Text3"), QStringLiteral("certified")},
                                  {QStringLiteral("SortOrder"), 2}});
        labels.append(QJsonObject{{QStringLiteral("Text1"), QStringLiteral("Local")},
                                  {QStringLiteral("Text2"), QString::fromUtf8(kOrigins[n % 7])},
                                  {QStringLiteral("Text3"), QStringLiteral("farm")},
                                  {QStringLiteral("SortOrder"), 1}});
    }
    QJsonValue documents(QJsonValue::Null);
    QJsonValue instructions(QJsonValue::Null);
    if (p.HasDocument) {
        documents =
            QJsonArray{QJsonObject{{QStringLiteral("Title"), QStringLiteral("Data sheet")},
                                   {QStringLiteral("Address"), QStringLiteral("documents/%1-sheet.pdf").arg(p.Id)}}};
        // The second list's document has no title of its own: the app gives it its default one.
        instructions = QJsonArray{
            QJsonObject{{QStringLiteral("Title"), QString()},
                        {QStringLiteral("Address"), QStringLiteral("documents/%1-instructions.pdf").arg(p.Id)}}};
    }
    // The remainder runs from 0 to 40, which keeps the average between 1.0 and 5.0: product 35
    // gives 245 % 41 = 40 and so 5.0.
    const double average = 1.0 + ((n * 7) % 41) / 10.0;
    // The facts list of products with section records: a single value, a group of several values
    // and another single value.
    QJsonObject sectionRecord{{QStringLiteral("Count"), n % 3}, {QStringLiteral("Title"), QStringLiteral("Recipes")}};
    // For every third product the key Attributes is missing altogether, rather than null or empty.
    if (n % 3 != 0) {
        auto attribute = [](int group, const QString& label, const QString& value, const QString& unit, bool multi,
                            int order, int separator) {
            return QJsonObject{{QStringLiteral("Group"), group},
                               {QStringLiteral("Label"), label},
                               {QStringLiteral("Value"), value},
                               {QStringLiteral("Unit"), unit},
                               {QStringLiteral("IsMultiValue"), multi},
                               {QStringLiteral("Order"), order},
                               {QStringLiteral("SeparatorKind"), separator}};
        };
        // The two allergens share group 2, and their Order places them within it. The separator
        // kind is set on the first value and 0 on the last, which has nothing after it.
        sectionRecord.insert(
            QStringLiteral("Attributes"),
            QJsonArray{
                attribute(1, QStringLiteral("Weight"), QString::number(100 * (1 + n % 5)), QStringLiteral("g"), false,
                          0, 0),
                attribute(2, QStringLiteral("Allergens"), QStringLiteral("milk"), QString(), true, 1, 3),
                attribute(2, QStringLiteral("Allergens"), QStringLiteral("nuts"), QString(), true, 2, 0),
                attribute(3, QStringLiteral("Origin"), QString::fromUtf8(kOrigins[n % 7]), QString(), false, 0, 0)});
    }
    // Every fourth product has a video or two.
    QJsonValue media(QJsonValue::Null);
    // Products 1 and 9 have two videos and product 5 has one, because each number with n % 8 == 1
    // also has n % 4 == 1. The rest send null, not an empty list.
    if (n % 4 == 1) {
        QJsonArray videos{QStringLiteral("https://video.brevinkart.example/products/%1.mp4").arg(p.Id)};
        if (n % 8 == 1) videos.append(QStringLiteral("https://video.brevinkart.example/products/%1-b.mp4").arg(p.Id));
        media = videos;
    }

    // JSON numbers are doubles here. The ids, even times ten, are about 41000000010 and far below
    // 2^53, so the conversion loses nothing.
    QJsonObject o{
        {QStringLiteral("Info1"), p.Ean},
        {QStringLiteral("Id"), static_cast<double>(p.Id)},
        {QStringLiteral("Subtitle"), QStringLiteral("%1, %2").arg(p.Brand, QString::fromUtf8(kOrigins[n % 7]))},
        {QStringLiteral("Info2"), p.Brand},
        {QStringLiteral("Info3"), QString::fromUtf8(kOrigins[n % 7])},
        {QStringLiteral("Info4"), QStringLiteral("%1 from %2.").arg(p.Name, p.Brand)},
        {QStringLiteral("Name"), p.Name},
        {QStringLiteral("Info5"),
         (parent ? parent->Name + QStringLiteral(" / ") : QString()) + (leaf ? leaf->Name : QString())},
        {QStringLiteral("Info6"), QStringLiteral("Art. %1").arg(p.Id % 1000000)},
        {QStringLiteral("ImagePaths"), images},
        {QStringLiteral("Info8"), QStringLiteral("%1 per pack").arg(1 + n % 6)},
        {QStringLiteral("UnitQuantity"), unit},
        {QStringLiteral("PriceList"), prices},
        {QStringLiteral("IsOffer"), offer},
        {QStringLiteral("IsCampaign"), campaign},
        {QStringLiteral("Rating"), QJsonObject{{QStringLiteral("Average"), average},
                                               {QStringLiteral("Value2"), p.ReviewCount + p.QuestionCount},
                                               {QStringLiteral("Count1"), p.ReviewCount},
                                               {QStringLiteral("Count2"), p.QuestionCount}}},
        {QStringLiteral("Info9"), sectionRecord},
        {QStringLiteral("Info10"), instructions},
        {QStringLiteral("Flag1"), p.InAssortment},
        {QStringLiteral("Number1"), n % 4},
        {QStringLiteral("HasSectionA"), n % 2 == 0},
        {QStringLiteral("HasSectionB"), n % 3 == 0},
        {QStringLiteral("HasSectionC"), n % 5 == 0},
        {QStringLiteral("Number2"), p.CategoryId},
        {QStringLiteral("Number3"), static_cast<double>(p.Id * 10)},
        {QStringLiteral("Flag2"), n % 2 == 1},
        {QStringLiteral("Labels"), labels},
        {QStringLiteral("Info12"), documents},
        {QStringLiteral("Info13"), media},
    };
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Makes the stores of each region from its towns and stores every record in both languages. The
// position in the town list drives the hours, the closed days and the address, so the two texts of
// a store differ in words and never in facts.
void SampleCatalogue::BuildStores() {
    // Read once, so that every store and both languages work with the same day even if midnight
    // passes during the build.
    const QDate today = QDate::currentDate();
    auto build = [this, today](const TownSeed* towns, size_t count, int firstId, const QString& region) {
        for (size_t i = 0; i < count; ++i) {
            const TownSeed& town = towns[i];
            SampleStore s;
            s.Id = firstId + static_cast<int>(i);
            s.Region = region;
            s.Postcode = QString::fromUtf8(town.Postcode);
            s.Town = QString::fromUtf8(town.Town);

            // The first store is open round the clock and the second closed
            // today, so both states can be seen whenever the service runs.
            const bool roundTheClock = firstId == 101 && i == 0;
            // The test on firstId confines both special stores to the first list. Each later call
            // also starts with i == 0, and would otherwise make a round-the-clock store of its
            // own.
            const bool closedToday = firstId == 101 && i == 1;
            const int opens = roundTheClock ? 0 : 7 + static_cast<int>(i % 3);
            const int closes = roundTheClock ? 24 : 20 + static_cast<int>(i % 3);
            const auto json = [&](const StoreTexts& texts) {
                QJsonArray weekly;
                for (int d = 0; d < 7; ++d) {
                    // Only the opening hour needs padding, since closing hours run from 20 to 24.
                    // Store 101 shows 00:00-24:00 and the next one 08:00-21:00 on weekdays.
                    QString hours = QStringLiteral("%1:00-%2:00").arg(opens, 2, 10, QLatin1Char('0')).arg(closes);
                    bool closed = false;
                    if (d == 5 && !roundTheClock) hours = QStringLiteral("09:00-18:00");
                    // Every fifth store, the ones with i % 5 == 4, is closed on Sundays and then
                    // has no hours text. The round-the-clock store skips both weekend rules.
                    if (d == 6 && !roundTheClock) {
                        closed = i % 5 == 4;
                        hours = closed ? QString() : QStringLiteral("10:00-18:00");
                    }
                    weekly.append(QJsonObject{{QStringLiteral("Number1"), d + 1},
                                              {QStringLiteral("Info1"), QString::fromUtf8(texts.DayNames[d])},
                                              {QStringLiteral("Hours"), hours},
                                              {QStringLiteral("IsClosed"), closed}});
                }
                QJsonArray special;
                // Every fourth store has no holidays listed, which leaves its list empty.
                if (i % 4 != 3) {
                    auto day = [&special, closedToday, today](QDate date, const char* note, const char* hours,
                                                              bool closed) {
                        // Keeps one entry for each date: on 24 December 2026 the store closed
                        // today would otherwise list both the Christmas hours and the stocktaking.
                        if (closedToday && date == today) return;
                        special.append(QJsonObject{{QStringLiteral("Date"), IsoDate(date)},
                                                   {QStringLiteral("Note"), QString::fromUtf8(note)},
                                                   {QStringLiteral("Hours"), QString::fromUtf8(hours)},
                                                   {QStringLiteral("IsClosed"), closed}});
                    };
                    day(QDate(2026, 12, 24), texts.ChristmasEve, "08:00-13:00", false);
                    day(QDate(2026, 12, 25), texts.ChristmasDay, "", true);
                    day(QDate(2026, 12, 31), texts.NewYearsEve, "08:00-16:00", false);
                    day(QDate(2027, 1, 1), texts.NewYearsDay, "", true);
                }
                if (closedToday) {
                    special.append(QJsonObject{{QStringLiteral("Date"), IsoDate(today)},
                                               {QStringLiteral("Note"), QString::fromUtf8(texts.Stocktaking)},
                                               {QStringLiteral("Hours"), QString()},
                                               {QStringLiteral("IsClosed"), true}});
                }
                // Reads s, so the id, region, postcode and town must be set before this function
                // is called for either language.
                const QJsonObject o{
                    {QStringLiteral("Id"), s.Id},
                    {QStringLiteral("Name"), QStringLiteral("Brevinkart %1").arg(s.Town)},
                    {QStringLiteral("Info1"), QStringLiteral("Storgatan %1").arg(1 + i * 3)},
                    {QStringLiteral("Info2"), QStringLiteral("%1 %2").arg(s.Postcode, s.Town)},
                    {QStringLiteral("Info3"), QString::fromUtf8(i % 3 == 0 ? texts.Hypermarket : texts.Supermarket)},
                    {QStringLiteral("Phone"), QStringLiteral("0%1-%2 %3").arg(10 + i).arg(100 + i * 7).arg(40 + i)},
                    {QStringLiteral("WeeklyHours"), weekly},
                    {QStringLiteral("SpecialHours"), special},
                    {QStringLiteral("Position"), QJsonObject{{QStringLiteral("Latitude"), town.Latitude},
                                                             {QStringLiteral("Longitude"), town.Longitude}}},
                    {QStringLiteral("Info4"), QStringLiteral("store%1@brevinkart.example").arg(s.Id)},
                    {QStringLiteral("Info5"), region},
                };
                return QJsonDocument(o).toJson(QJsonDocument::Compact);
            };
            s.Json = json(kEnglishStoreTexts);
            s.SwedishJson = json(kSwedishStoreTexts);
            stores_.push_back(std::move(s));
        }
    };
    build(kNorthTowns, std::size(kNorthTowns), 101, QStringLiteral("north"));
    build(kSouthTowns, std::size(kSouthTowns), 201, QStringLiteral("south"));
    // Each default store is built alone, because its id does not follow on from its neighbour's.
    // With i == 0 these four all open at 7 and close at 20 on weekdays and are also marked as
    // hypermarkets.
    build(&kDefaultNorthTowns[0], 1, 89, QStringLiteral("north"));
    build(&kDefaultNorthTowns[1], 1, 130, QStringLiteral("north"));
    build(&kDefaultSouthTowns[0], 1, 52, QStringLiteral("south"));
    build(&kDefaultSouthTowns[1], 1, 219, QStringLiteral("south"));
    // The build order leaves 89, 130, 52 and 219 at the end; sorting puts the stores in id order,
    // from 52 to 219.
    std::sort(stores_.begin(), stores_.end(), [](const SampleStore& a, const SampleStore& b) { return a.Id < b.Id; });
}

// Makes ten cards by rule and one by hand, with both types and both blocked and open ones among
// them: k = 4 and 9 are blocked, and k = 0, 3, 6 and 9 have type 2.
void SampleCatalogue::BuildCards() {
    for (int k = 0; k < 10; ++k) {
        SampleCard card;
        card.Number = QString::number(6001000000000000LL + k * 1111LL);
        // The code is the last four digits read backwards. In these ten numbers the four digits
        // are equal, so number and code end alike; the last card shows the reversal.
        QString code = card.Number.right(4);
        std::reverse(code.begin(), code.end());
        card.Code = code;
        card.Type = k % 3 == 0 ? 2 : 1;
        card.Blocked = k % 5 == 4;
        card.Holder = QStringLiteral("Holder %1").arg(k + 1);
        cards_.push_back(card);
    }
    // One card with a number of the length the app registers.
    SampleCard card;
    card.Number = QStringLiteral("6001999900001234");
    card.Code = QStringLiteral("4321");
    card.Type = 1;
    card.Holder = QStringLiteral("Holder 11");
    cards_.push_back(card);
}

// Returns null for an unknown id. The pointer leads into products_ and is valid as long as that is
// not changed.
const SampleProduct* SampleCatalogue::FindProduct(qint64 id) const {
    const auto it = productIndex_.find(id);
    return it == productIndex_.end() ? nullptr : &products_[it->second];
}

const SampleProduct* SampleCatalogue::FindByEan(const QString& ean) const {
    const auto it = eanIndex_.find(ean);
    return it == eanIndex_.end() ? nullptr : &products_[it->second];
}

// A plain walk through the stores, of which there are 40; null if none has the id.
const SampleStore* SampleCatalogue::FindStore(int id) const {
    for (const auto& store : stores_)
        if (store.Id == id) return &store;
    return nullptr;
}

const SampleCategory* SampleCatalogue::FindCategory(int id) const {
    const auto it = categoryIndex_.find(id);
    return it == categoryIndex_.end() ? nullptr : &categories_[it->second];
}

// Walks from the product's leaf up to the top, so a product in 1110 is also in 1100 and 1000. The
// walk ends because top-level entries have parent 0, an id no category may have.
bool SampleCatalogue::IsInCategory(const SampleProduct& product, int categoryId) const {
    for (const SampleCategory* c = FindCategory(product.CategoryId); c; c = FindCategory(c->ParentId))
        if (c->Id == categoryId) return true;
    return false;
}

// Filters the products, counts the facets, applies the price range and cuts out one page, in that
// order. The result follows the catalogue order, so the pages of a query fit together without gaps
// or repeats.
SearchOutcome SampleCatalogue::Search(const ProductQuery& query) const {
    std::vector<const SampleProduct*> matches;
    for (const auto& p : products_) {
        if (!query.IncludeAll && !p.InAssortment) continue;
        if (query.CategoryId && !IsInCategory(p, *query.CategoryId)) continue;
        if (!query.Brands.isEmpty() && !query.Brands.contains(p.Brand.toLower())) continue;
        bool all = true;
        // Every word must match, but each may do so in a different place: "milk organic" can find
        // one word in the name of the list and the other in a label. Without words, everything
        // that passed the filters matches.
        for (const QString& word : query.Words) {
            // A word of 8 to 14 digits is first compared as a whole with the EAN and the id. If
            // neither fits, it still goes through the text comparisons below.
            const bool digits = word.size() >= 8 && word.size() <= 14 &&
                                std::all_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
            if (digits && (word == p.Ean || word == QString::number(p.Id))) continue;
            if (p.Name.contains(word, Qt::CaseInsensitive) || p.Brand.contains(word, Qt::CaseInsensitive)) continue;
            const SampleCategory* leaf = FindCategory(p.CategoryId);
            if (leaf && leaf->Name.contains(word, Qt::CaseInsensitive)) continue;
            if (p.Index % 3 == 0 && (word == QLatin1String("organic") || word == QLatin1String("local"))) continue;
            all = false;
            break;
        }
        if (all) matches.push_back(&p);
    }

    SearchOutcome outcome;
    // Ordered maps make the facets come out sorted by category id and by brand name, the same way
    // each time.
    std::map<int, qint64> categories;
    std::map<QString, qint64> brands;
    bool first = true;
    // Counts and price limits are taken before the price filter, so they describe all that the
    // words and categories found. A price slider set from them keeps its full range while the
    // customer narrows it.
    for (const SampleProduct* p : matches) {
        categories[p->CategoryId]++;
        brands[p->Brand]++;
        const double price = p->CurrentPrice();
        // The first product sets both limits; starting from a preset 0 would hold the minimum at
        // 0.
        outcome.MinPrice = first ? price : std::min(outcome.MinPrice, price);
        outcome.MaxPrice = first ? price : std::max(outcome.MaxPrice, price);
        first = false;
    }
    outcome.CategoryFacet.assign(categories.begin(), categories.end());
    outcome.BrandFacet.assign(brands.begin(), brands.end());

    // The range applies only when an upper limit is given. A missing or negative lower limit then
    // counts as 0, and both ends belong to the range.
    if (query.MaxPrice) {
        const double low = std::max(0.0, query.MinPrice.value_or(0));
        const double high = *query.MaxPrice;
        std::erase_if(matches, [low, high](const SampleProduct* p) {
            const double price = p->CurrentPrice();
            return price < low || price > high;
        });
    }
    outcome.TotalCount = static_cast<qint64>(matches.size());
    // A page index past the last page would overflow the first position.
    if (query.PageIndex > outcome.TotalCount / query.PageSize) return outcome;
    // With 25 matches and pages of 10, page 2 starts at 20 and holds five; page 3 has already
    // returned with the totals and facets but no products. PageSize must not be 0, as the check
    // above divides by it.
    const qint64 begin = query.PageIndex * query.PageSize;
    for (qint64 i = begin; i < begin + query.PageSize && i < outcome.TotalCount; ++i)
        outcome.Page.push_back(matches[i]);
    return outcome;
}

// Picks other products by a rule for each kind, in catalogue order, and never the product itself.
// An unknown kind gives an empty list.
std::vector<const SampleProduct*> SampleCatalogue::RelatedProducts(const SampleProduct& product,
                                                                   const QString& kind) const {
    std::vector<const SampleProduct*> result;
    // The limit is tested before each product, so the walk stops as soon as enough are found.
    auto take = [&](auto&& predicate, size_t limit) {
        for (const auto& p : products_) {
            if (result.size() >= limit) break;
            if (p.Id != product.Id && predicate(p)) result.push_back(&p);
        }
    };
    const SampleCategory* leaf = FindCategory(product.CategoryId);
    if (kind == QLatin1String("related")) {
        take([&](const SampleProduct& p) { return p.CategoryId == product.CategoryId; }, 8);
    } else if (kind == QLatin1String("accessories")) {
        take(
            [&](const SampleProduct& p) {
                const SampleCategory* other = FindCategory(p.CategoryId);
                // Takes lists beside the product's own, below the same parent: for a product in
                // 1110 these are 1120 and 1130. One in four products is chosen, so that the first
                // list does not fill all eight places.
                return leaf && other && other->ParentId == leaf->ParentId && other->Id != leaf->Id && p.Index % 4 == 0;
            },
            8);
    } else if (kind == QLatin1String("similar")) {
        take([&](const SampleProduct& p) { return p.Brand == product.Brand && p.Index % 5 == product.Index % 5; }, 8);
    } else if (kind == QLatin1String("bundle")) {
        // The next three products by number. Near the end of the catalogue there are fewer, and
        // the last product has none.
        take([&](const SampleProduct& p) { return p.Index > product.Index && p.Index <= product.Index + 3; }, 3);
    }
    return result;
}

// Sends the tree as a flat list, with each entry carrying the ids of its first two levels, so a
// reader can place it without following parents.
QJsonArray SampleCatalogue::CategoriesJson() const {
    QJsonArray list;
    for (const auto& c : categories_) {
        // The ids of the path from the top level down to the entry itself.
        std::vector<int> path;
        // Going upwards and inserting at the front leaves the top level at path[0] and the entry
        // itself at the end.
        for (const SampleCategory* at = &c; at; at = at->ParentId ? FindCategory(at->ParentId) : nullptr)
            path.insert(path.begin(), at->Id);
        // Leaf 1110 gets the query text @category=1110, which ParseProductQueryText reads back,
        // the picture 1100.svg and the level ids 1000 and 1100. A top-level entry has 0 as its
        // second level.
        list.append(QJsonObject{
            {QStringLiteral("Info1"), QStringLiteral("C%1").arg(c.Id)},
            {QStringLiteral("Id"), c.Id},
            {QStringLiteral("Kind"), c.Kind},
            {QStringLiteral("ParentId"), c.ParentId},
            {QStringLiteral("FacetGroupId"), c.FacetGroupId},
            {QStringLiteral("Info2"), QString()},
            {QStringLiteral("Name"), c.Name},
            {QStringLiteral("QueryText"), c.Kind == 3 ? QStringLiteral("@category=%1").arg(c.Id) : QString()},
            // The first two levels have pictures of their own; deeper ones show their parent's.
            {QStringLiteral("Info3"), QStringLiteral("categories/%1.svg").arg(path.size() <= 2 ? c.Id : c.ParentId)},
            {QStringLiteral("Level1Id"), path.size() > 0 ? path[0] : 0},
            {QStringLiteral("Level2Id"), path.size() > 1 ? path[1] : 0},
        });
    }
    return list;
}

// Accepts sv alone or followed by a hyphen, in either case, as in SV or sv-FI. The hyphen is part
// of the test so that a longer code beginning with sv does not count.
bool SampleCatalogue::IsSwedish(const QString& language) {
    return language.compare(QLatin1String("sv"), Qt::CaseInsensitive) == 0 ||
           language.startsWith(QLatin1String("sv-"), Qt::CaseInsensitive);
}

// Returns a reference to the stored bytes, valid as long as the store is. Every language but
// Swedish gets the English text.
const QByteArray& SampleStore::JsonIn(const QString& language) const {
    return SampleCatalogue::IsSwedish(language) ? SwedishJson : Json;
}

// Info5 repeats the language as asked for, even when the texts are the English ones used in place
// of an unknown language.
QJsonArray SampleCatalogue::EntriesJson(const QString& language) const {
    const EntryTexts* entries = IsSwedish(language) ? kSwedishEntries : kEnglishEntries;
    QJsonArray list;
    for (int i = 0; i < 8; ++i) {
        list.append(QJsonObject{{QStringLiteral("Id"), i + 1},
                                {QStringLiteral("Info1"), QString::fromUtf8(entries[i].Title)},
                                {QStringLiteral("Info2"), QString::fromUtf8(entries[i].Text)},
                                {QStringLiteral("Info3"), QStringLiteral("entry-%1.png").arg(i + 1)},
                                {QStringLiteral("Info4"), QStringLiteral("info/%1").arg(i + 1)},
                                {QStringLiteral("Info5"), language}});
    }
    return list;
}

// The status comes from the sum of product number and store id, so it differs between stores but
// stays the same from call to call. AvailabilityJson uses the same sum, and the two must change
// together or they would contradict each other.
QJsonObject SampleCatalogue::StockJson(const SampleProduct& product, const SampleStore& store) const {
    const int status = (product.Index + store.Id) % 5;
    QJsonArray entries;
    // The app's stock statuses: 0 in stock, 1 few left (both with a shelf
    // entry), 2 arriving soon, 3 sold out, 4 no stock information.
    if (status == 0 || status == 1) {
        // For product 0, store 105 has status 0 and the quantity 10 + 105 % 40 = 35, while store
        // 101 has status 1 and just 1 left. Few left means 1 to 3.
        const int quantity = status == 0 ? 10 + (product.Index + store.Id) % 40 : 1 + product.Index % 3;
        entries.append(
            QJsonObject{{QStringLiteral("Number1"), quantity},
                        {QStringLiteral("Info1"),
                         QStringLiteral("Aisle %1, shelf %2").arg(1 + product.Index % 12).arg(1 + store.Id % 6)},
                        {QStringLiteral("Number2"), status}});
    }
    return QJsonObject{{QStringLiteral("Entries"), entries}, {QStringLiteral("Status"), status}};
}

QJsonObject SampleCatalogue::AvailabilityJson(const SampleProduct& product, const SampleStore& store) const {
    // The position in this list is the status number.
    static const char* const kTexts[] = {"In stock", "Few left", "Arriving soon", "Sold out", "No stock information"};
    const int status = (product.Index + store.Id) % 5;
    return QJsonObject{{QStringLiteral("Number1"), store.Id},
                       {QStringLiteral("Info1"), QString::fromUtf8(kTexts[status])},
                       {QStringLiteral("Number2"), status}};
}

// Returns one page of reviews from offset on. next receives the offset of the following page, or
// -1 after the last one, also when offset already lies past the end. offset must not be negative,
// since k picks the author.
QJsonArray SampleCatalogue::ReviewsJson(const SampleProduct& product, int offset, int* next) const {
    QJsonArray items;
    const int end = std::min(product.ReviewCount, offset + kSectionPageSize);
    for (int k = offset; k < end; ++k) {
        // The remainder keeps the dates within 300 days from 1 January 2026. They jump back and
        // forth with k, so the reviews are not sorted by date.
        const QDate date = QDate(2026, 1, 1).addDays((product.Index * 13 + k * 7) % 300);
        // Every review says what was good, every other one what was less good, and every third
        // has the shop's reply.
        QJsonValue replies(QJsonValue::Null);
        if (k % 3 == 0)
            replies = QJsonArray{QJsonObject{{QStringLiteral("Text"), QStringLiteral("Thank you for your review.")},
                                             {QStringLiteral("Name"), QStringLiteral("Brevinkart")},
                                             {QStringLiteral("Date"), IsoDate(date.addDays(2))}}};
        items.append(
            QJsonObject{{QStringLiteral("Info1"), QString::fromUtf8(kAuthors[(product.Index + k) % 10])},
                        {QStringLiteral("Number1"), (product.Index + k) % 5 + 1},
                        {QStringLiteral("Date"), IsoDate(date)},
                        {QStringLiteral("Text1"), QStringLiteral("Review %1").arg(k + 1)},
                        {QStringLiteral("Text2"), QStringLiteral("Review %1 of %2.").arg(k + 1).arg(product.Name)},
                        {QStringLiteral("Text3"), QStringLiteral("Good value")},
                        {QStringLiteral("Text4"), k % 2 == 0 ? QStringLiteral("Small pack") : QString()},
                        {QStringLiteral("Info2"), replies}});
    }
    *next = end < product.ReviewCount ? end : -1;
    return items;
}

// Pages in the same way as ReviewsJson, with -1 in next at the end. Every question has one answer,
// dated a day later.
QJsonArray SampleCatalogue::QuestionsJson(const SampleProduct& product, int offset, int* next) const {
    QJsonArray items;
    const int end = std::min(product.QuestionCount, offset + kSectionPageSize);
    for (int k = offset; k < end; ++k) {
        const QDate date = QDate(2026, 2, 1).addDays((product.Index * 5 + k * 11) % 280);
        items.append(
            QJsonObject{{QStringLiteral("Info1"), QString::fromUtf8(kAuthors[(product.Index + 3 * k) % 10])},
                        {QStringLiteral("Date"), IsoDate(date)},
                        {QStringLiteral("Info2"), QStringLiteral("Question %1 about %2?").arg(k + 1).arg(product.Name)},
                        {QStringLiteral("Info3"), QStringLiteral("Asked before buying.")},
                        {QStringLiteral("Info4"),
                         QJsonArray{QJsonObject{{QStringLiteral("Text"), QStringLiteral("Answer %1.").arg(k + 1)},
                                                {QStringLiteral("Name"), QStringLiteral("Brevinkart")},
                                                {QStringLiteral("Date"), IsoDate(date.addDays(1))}}}}});
    }
    *next = end < product.QuestionCount ? end : -1;
    return items;
}

// Sends all seven items, with the expired and future ones among them; choosing the current ones by
// ValidFrom and ValidTo is left to the receiver.
QJsonArray SampleCatalogue::CurrentItemsJson() const {
    struct Item {
        const char* Text;
        int Number2;
        QDate From;
        QDate To;
    };
    // Fixed dates: two ran out long ago, two start far ahead, the rest are current.
    const Item items[] = {
        {"Winter offers", -1, QDate(2020, 1, 1), QDate(2099, 12, 31)},
        {"Old campaign", 3, QDate(2019, 1, 1), QDate(2019, 12, 31)},
        {"Member week", 0, QDate(2021, 6, 1), QDate(2098, 6, 1)},
        {"Future launch", 2, QDate(2098, 1, 1), QDate(2099, 1, 1)},
        {"Garden season", 5, QDate(2022, 3, 1), QDate(2097, 9, 30)},
        {"Expired coupon", -2, QDate(2018, 1, 1), QDate(2018, 2, 1)},
        {"Next century", 1, QDate(2099, 6, 1), QDate(2099, 12, 1)},
    };
    QJsonArray list;
    int k = 0;
    for (const auto& item : items) {
        // The members of a braced list are evaluated from left to right, so ++k in Number3 has
        // happened before Info2 reads k. The first item gets number 1 and item-1.png; moving Info2
        // above Number3 would shift the pictures by one.
        list.append(QJsonObject{{QStringLiteral("Info1"), QString::fromUtf8(item.Text)},
                                {QStringLiteral("Number1"), 0},
                                {QStringLiteral("Number2"), item.Number2},
                                {QStringLiteral("Number3"), ++k},
                                {QStringLiteral("Info2"), QStringLiteral("banners/item-%1.png").arg(k)},
                                {QStringLiteral("ValidFrom"), IsoDate(item.From)},
                                {QStringLiteral("ValidTo"), IsoDate(item.To)}});
    }
    return list;
}

// Takes the file names that ProductJson puts into its addresses, without the documents/ part. An
// empty result means no such document: the name has another form, the product is unknown or it has
// none. The sheet and the instructions of a product have the same content.
QByteArray SampleCatalogue::DocumentBytes(const QString& name) const {
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)-(sheet|instructions)\\.pdf$"));
    const auto match = pattern.match(name);
    if (!match.hasMatch()) return {};
    // A row of digits too long for 64 bits converts to 0, which is no product's id, and so ends as
    // not found.
    const SampleProduct* product = FindProduct(match.captured(1).toLongLong());
    if (!product || !product->HasDocument) return {};
    // A one-page document with the product's name; small but well formed.
    const QByteArray text = "BT /F1 18 Tf 40 760 Td (" + product->Name.toLatin1() + ") Tj ET";
    QByteArray pdf = "%PDF-1.4\n";
    std::vector<int> offsets;
    // Notes where the object starts before adding it, and numbers it by how many have been noted.
    // The calls below must keep their order, because references such as 2 0 R and 5 0 R count on
    // these numbers.
    auto object = [&](const QByteArray& body) {
        offsets.push_back(static_cast<int>(pdf.size()));
        pdf += QByteArray::number(static_cast<int>(offsets.size())) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object(
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> "
        ">>");
    // Length counts the text alone, without the line break before endstream. The text sits between
    // parentheses, which works because product names contain neither parentheses nor backslashes.
    object("<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text + "\nendstream");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    // The end of the file must name the position where the table starts, so it is taken before the
    // table is added.
    const int xref = static_cast<int>(pdf.size());
    // The 6 here and in Size counts the five objects and the free entry 0 that every such table
    // begins with.
    pdf += "xref\n0 6\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, which is why the position is padded to ten digits and a
    // space stands before the line break. The first object follows the nine bytes of the header
    // line, so its entry starts with 0000000009.
    for (int offset : offsets) pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace brevinkart::sample
