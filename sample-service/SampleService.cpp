/*
 * Serves the sample shop's HTTP calls with JSON, PDF and image replies taken from a generated
 * catalogue and from data clients have posted. The constructor loads the images, seeds one shared
 * list and registers the routes, so the object can be bound and listened on once it is built. A
 * request passes the key check, then a handler that parses its parameters, asks catalogue_ and
 * answers; the error handler completes failures and the logger prints one line. Requests can run
 * on several threads: handlers only read catalogue_ and images_, and touch shared lists, analytics
 * hits and the message count under mutex_.
 */
#include "sample-service/SampleService.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace brevinkart::sample {

namespace {

// The charset parameter is deliberate: replies go out uncompressed whatever the
// client accepts (see docs/web-service.md, "Reply encoding").
constexpr auto kJson = "application/json; charset=utf-8";

using httplib::Request;
using httplib::Response;

std::string ErrorBody(int status, const QString& message) {
    return QJsonDocument(QJsonObject{{QStringLiteral("Status"), status}, {QStringLiteral("Message"), message}})
        .toJson(QJsonDocument::Compact)
        .toStdString();
}

// Fills the reply but does not end the handler, so callers must return afterwards. It returns
// void, which lets the void handlers write both steps as one return statement.
void Fail(Response& res, int status, const QString& message) {
    res.status = status;
    res.set_content(ErrorBody(status, message), kJson);
}

// Covers replies that got a status but no message of their own. A status without a case here, such
// as 500, reads "request failed".
QString DefaultMessage(int status) {
    switch (status) {
        case 400:
            return QStringLiteral("bad request");
        case 401:
            return QStringLiteral("missing or wrong key");
        case 404:
            return QStringLiteral("not found");
        case 408:
            return QStringLiteral("request not received in time");
        case 413:
            return QStringLiteral("body too large");
        default:
            return QStringLiteral("request failed");
    }
}

// Takes text that is already JSON and sends it unparsed, so the caller answers for its validity.
// The two overloads below serialise compactly and end up here.
void Reply(Response& res, const QByteArray& json, int status = 200) {
    res.status = status;
    res.set_content(json.toStdString(), kJson);
}

void Reply(Response& res, const QJsonObject& object, int status = 200) {
    Reply(res, QJsonDocument(object).toJson(QJsonDocument::Compact), status);
}

void Reply(Response& res, const QJsonArray& array) { Reply(res, QJsonDocument(array).toJson(QJsonDocument::Compact)); }

// An absent parameter comes back as an empty string, just like an empty one. The parsers below
// refuse an empty text, which makes a required parameter fail by itself; handlers call has_param
// where the difference matters.
QString Param(const Request& req, const char* name) { return QString::fromStdString(req.get_param_value(name)); }

// A page index: any number of digits. One too large for qint64 is simply
// far past the end.
std::optional<qint64> ParsePageIndex(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // The pattern has already let through digits only, so a failed conversion can only mean
    // overflow. For example, 99999999999999999999 (20 digits) becomes the largest qint64 and asks
    // for an empty page instead of failing the request.
    return ok ? value : std::numeric_limits<qint64>::max();
}

// Strict integer parsing: digits only (and a leading minus where allowed), in range.
std::optional<qint64> ParseInteger(const QString& text, qint64 min, qint64 max) {
    // Nineteen digits is the length of the largest qint64, but not every such number fits:
    // 9999999999999999999 passes the pattern and is then refused because toLongLong reports
    // failure. A minus always passes the pattern, so it is the min argument that keeps negative
    // values out.
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,19}$"));
    if (!digits.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < min || value > max) return std::nullopt;
    return value;
}

std::optional<double> ParseNumber(const QString& text) {
    // Plain decimals only: "12.50" and "-3" pass, while "1e5", ".5", "12." and an empty text do
    // not. The digit limits keep the value finite, so the conversion needs no check of its own.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,9}(\\.[0-9]{1,20})?$"));
    if (!number.match(text).hasMatch()) return std::nullopt;
    return text.toDouble();
}

// Exact, lower-case words only. "True", "1" and an empty text give no value, which callers treat
// as malformed and not as false.
std::optional<bool> ParseFlag(const QString& text) {
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return std::nullopt;
}

// Checks lang and region (the two context values); false after failing the reply.
bool CheckContext(const Request& req, Response& res, bool needLanguage, bool needRegion) {
    static const QRegularExpression culture(QStringLiteral("^[A-Za-z]{2,8}(-[A-Za-z0-9]{1,8}){0,3}$"));
    if (needLanguage) {
        const QString lang = Param(req, "lang");
        // 35 is the longest text the pattern can describe: 8 letters plus three parts of a hyphen
        // and 8 characters (8 + 3 * 9). Testing the length first spares the pattern from running
        // over longer input.
        if (lang.size() > 35 || !culture.match(lang).hasMatch()) {
            Fail(res, 400, QStringLiteral("malformed parameter lang"));
            return false;
        }
    }
    if (needRegion && !SampleCatalogue::Regions().contains(Param(req, "region"))) {
        Fail(res, 400, QStringLiteral("unknown region"));
        return false;
    }
    return true;
}

// Appends the products as a JSON array, each from its ready-made text.
void AppendProducts(std::string& out, const std::vector<const SampleProduct*>& products) {
    out += '[';
    for (size_t i = 0; i < products.size(); ++i) {
        if (i > 0) out += ',';
        out.append(products[i]->Json.constData(), static_cast<size_t>(products[i]->Json.size()));
    }
    out += ']';
}

// Hands a built reply over without another copy of the (up to 100 KB) text.
void ReplyText(Response& res, std::string&& json) {
    res.status = 200;
    res.body = std::move(json);
    res.set_header("Content-Type", kJson);
}

// Reserves the whole text up front so that appending does not reallocate. The sum is two brackets
// plus each product and a comma, one comma more than needed: three products of 400 bytes reserve 2
// + 3 * 401 = 1205 bytes for a text of 1204.
void ReplyProducts(Response& res, const std::vector<const SampleProduct*>& products) {
    std::string out;
    size_t size = 2;
    for (const SampleProduct* p : products) size += static_cast<size_t>(p->Json.size()) + 1;
    out.reserve(size);
    AppendProducts(out, products);
    ReplyText(res, std::move(out));
}

bool IsOpenPath(const std::string& method, const std::string& path) {
    // The analytics collector takes hits from the app's tracker, which sends no key.
    if (method == "POST" && path == "/analytics") return true;
    // rfind with position 0 can only match at the start, so it works as a starts-with test.
    // Reading the collected hits with GET /analytics is not open and needs the key.
    return path == "/health" || path.rfind("/images/", 0) == 0 || path.rfind("/documents/", 0) == 0;
}

}  // namespace

// The value() call throws if kDefaultMinimumVersion does not parse, so a malformed constant stops
// construction at once. The images and the seeded list are filled in without a lock, which holds
// as long as this happens before the server starts to listen.
SampleService::SampleService(QString dataDirectory, std::string apiKey)
    : dataDirectory_(std::move(dataDirectory)),
      apiKey_(std::move(apiKey)),
      minimumVersion_(ParseVersion(QLatin1String(kDefaultMinimumVersion)).value()) {
    LoadImages();
    SeedSharedList();
    Route();
}

void SampleService::SeedSharedList() {
    QJsonArray entries;
    const std::pair<qint64, int> products[] = {{4100000001, 2}, {4100000008, 1}, {4100000071, 5}};
    for (const auto& [id, quantity] : products)
        entries.append(QJsonObject{{QStringLiteral("ProductId"), id}, {QStringLiteral("Quantity"), quantity}});
    const QJsonObject list{{QStringLiteral("ShareId"), QLatin1String(kSampleShareId)},
                           {QStringLiteral("SharedEntries"), entries},
                           {QStringLiteral("ContextTextA"), QStringLiteral("Weekend")},
                           {QStringLiteral("ContextTextB"), QString()},
                           {QStringLiteral("Info2"), QStringLiteral("Shared list, %1 products").arg(entries.size())}};
    QByteArray text = QJsonDocument(list).toJson(QJsonDocument::Compact);
    // The size has to be added before the text is moved into the map, because the moved-from array
    // no longer tells it. The seeded list therefore counts towards the same byte and list limits
    // as posted ones.
    sharedListBytes_ += text.size();
    // The key is stored as written, while the handler for reading a list lower-cases the id it is
    // given. kSampleShareId must therefore be lower-case, or this list could not be found.
    sharedLists_[QLatin1String(kSampleShareId)] = std::move(text);
}

// Reads two or three numbers separated by dots. The digit limits make the conversions fit their
// types: four digits in an int, eighteen in a qint64. A missing third part is captured as an empty
// text, which converts to 0, so "3.12" gives 3, 12, 0.
std::optional<SampleService::Version> SampleService::ParseVersion(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,4})\\.([0-9]{1,4})(?:\\.([0-9]{1,18}))?$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    return Version{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toLongLong()};
}

// A malformed text returns false and leaves the former minimum in force.
bool SampleService::SetMinimumVersion(const QString& version) {
    const auto parsed = ParseVersion(version);
    if (!parsed) return false;
    minimumVersion_ = *parsed;
    return true;
}

// Keys are paths relative to the images directory, with forward slashes, which is the form that
// follows /images/ in a request. A file that cannot be opened is left out and later answers 404; a
// missing directory leaves the map empty.
void SampleService::LoadImages() {
    // Read once, so a request can only ever name an image that is known here.
    const QDir root(dataDirectory_ + QStringLiteral("/images"));
    QDirIterator it(root.path(), {QStringLiteral("*.png"), QStringLiteral("*.svg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            images_[root.relativeFilePath(path).toStdString()] = file.readAll().toStdString();
    }
}

// Registers the handler and also keeps the pattern for the log. names holds one entry per capture
// group, in order: a text replaces that part of the path in the log line, and nullptr leaves it as
// it is. A group that carries a user's value needs a text here, or the value is logged.
void SampleService::Get(const std::string& pattern, std::vector<const char*> names, httplib::Server::Handler handler) {
    routes_.push_back({std::regex(pattern), std::move(names)});
    server_.Get(pattern, std::move(handler));
}

void SampleService::Post(const std::string& pattern, std::vector<const char*> names, httplib::Server::Handler handler) {
    routes_.push_back({std::regex(pattern), std::move(names)});
    server_.Post(pattern, std::move(handler));
}

// Turns a path into its loggable form using the first registered pattern that matches all of it.
// For "/app/status/abc/2.4.1", the version at position 16 is replaced first and then "abc" at
// position 12, giving "/app/status/{platform}/{version}". Going forwards, the longer "{platform}"
// would push the version away from position 16.
std::string SampleService::RouteOf(const std::string& path) const {
    for (const LoggedRoute& route : routes_) {
        std::smatch match;
        if (!std::regex_match(path, match, route.Pattern)) continue;
        std::string out = path;
        // From the last part back, so the earlier positions stay right.
        for (size_t group = route.Names.size(); group >= 1; --group) {
            if (const char* name = route.Names[group - 1])
                out.replace(static_cast<size_t>(match.position(group)), static_cast<size_t>(match.length(group)), name);
        }
        return out;
    }
    // A path that matches no entry of routes_ gives this fixed text, so none of the path reaches
    // the log.
    return "(no route)";
}

void SampleService::Route() {
    // Runs before a route is chosen, so a request without the right key gets 401 even for an
    // unknown path. Unhandled lets the request go on to its route; Handled ends it with the reply
    // set here.
    server_.set_pre_routing_handler([this](const Request& req, Response& res) {
        if (IsOpenPath(req.method, req.path) || req.get_header_value(kKeyHeader) == apiKey_)
            return httplib::Server::HandlerResponse::Unhandled;
        Fail(res, 401, DefaultMessage(401));
        return httplib::Server::HandlerResponse::Handled;
    });

    // Every failure carries the error body; handlers that fail set their own
    // message. A request cut off while it was read gets the status that says why.
    server_.set_error_handler([](const Request&, Response& res) {
        if (GuardedHttpServer::RequestBodyTooLarge()) {
            res.status = 413;
            // Emptying the body makes the last step write the message for the new status.
            // Otherwise a message that belongs to another status would stay in the reply.
            res.body.clear();
        } else if (GuardedHttpServer::RequestTimedOut()) {
            res.status = 408;
            res.body.clear();
        }
        // Only an empty body is filled, so a message set through Fail survives. A path without a
        // route ends up here with 404 and "not found".
        if (res.body.empty()) res.set_content(ErrorBody(res.status, DefaultMessage(res.status)), kJson);
    });

    // One line per request: method, route and status. Never a header value (one
    // carries a key), never the query (it carries what the user typed) and never
    // a value in the path (a barcode, a postcode, an identifier): the route
    // names it instead.
    server_.set_logger([this](const Request& req, const Response& res) {
        std::fprintf(stderr, "%s %s %d\n", req.method.c_str(), RouteOf(req.path).c_str(), res.status);
    });

    Get("/health", {}, [](const Request&, Response& res) { res.set_content("{\"Status\":\"ok\"}", kJson); });

    // The pattern for a single product further down also matches this path and /products/current.
    // Routes are tried in the order they were registered, so these two must stay ahead of it, or
    // "search" would be refused as a malformed product number.
    Get("/products/search", {}, [this](const Request& req, Response& res) {
        if (!CheckContext(req, res, true, true)) return;
        ProductQuery query;
        const auto page = ParsePageIndex(Param(req, "page"));
        const auto size = ParseInteger(Param(req, "size"), 1, 100);
        const auto root = ParseFlag(Param(req, "root"));
        const auto all = ParseFlag(Param(req, "all"));
        // q must be present but may be empty, which is why it is tested with has_param and not by
        // its text.
        if (!page || !size || !root || !all || !req.has_param("q"))
            return Fail(res, 400, QStringLiteral("malformed parameter q, page, size, root or all"));
        query.PageIndex = *page;
        query.PageSize = static_cast<int>(*size);
        query.IncludeAll = *all;
        // The two bounds go together. If just one is sent, the other is parsed from an empty text,
        // gives no value and fails the request.
        if (req.has_param("maxPrice") || req.has_param("minPrice")) {
            query.MaxPrice = ParseNumber(Param(req, "maxPrice"));
            query.MinPrice = ParseNumber(Param(req, "minPrice"));
            if (!query.MaxPrice || !query.MinPrice) return Fail(res, 400, QStringLiteral("malformed price range"));
        }
        QString error;
        if (!ParseProductQueryText(Param(req, "q"), query, error)) return Fail(res, 400, error);

        // Page holds pointers into catalogue_, not copies. They stay valid because the catalogue
        // does not change after construction.
        const SearchOutcome outcome = catalogue_.Search(query);
        QJsonArray categoryValues, brandValues;
        for (const auto& [id, count] : outcome.CategoryFacet)
            categoryValues.append(QJsonObject{{QStringLiteral("Text"), QString::number(id)},
                                              {QStringLiteral("Count"), static_cast<double>(count)}});
        for (const auto& [brand, count] : outcome.BrandFacet)
            brandValues.append(
                QJsonObject{{QStringLiteral("Text"), brand}, {QStringLiteral("Count"), static_cast<double>(count)}});
        const QJsonArray facets{
            QJsonObject{{QStringLiteral("Key"), QStringLiteral("Category")},
                        {QStringLiteral("Values"), categoryValues}},
            QJsonObject{{QStringLiteral("Key"), QStringLiteral("Brand")}, {QStringLiteral("Values"), brandValues}}};

        const QByteArray facetText = QJsonDocument(facets).toJson(QJsonDocument::Compact);
        std::string body;
        // The 256 bytes leave room for the fixed key names and the three numbers; the facets and
        // products are added at their real sizes, with one byte per product for its comma.
        size_t capacity = 256 + static_cast<size_t>(facetText.size());
        for (const SampleProduct* p : outcome.Page) capacity += static_cast<size_t>(p->Json.size()) + 1;
        body.reserve(capacity);
        // The reply is put together as text so that the ready-made product JSON goes in without
        // being parsed and serialised again. Everything added by hand here must keep the braces
        // and commas in balance.
        body += "{\"TotalCount\":" + std::to_string(outcome.TotalCount) + ",\"Items\":";
        AppendProducts(body, outcome.Page);
        body += ",\"Facets\":";
        body.append(facetText.constData(), static_cast<size_t>(facetText.size()));
        // Twelve significant digits without padding, so 1299.5 is written as 1299.5.
        // QByteArray::number uses a decimal point in any locale, which JSON requires.
        body += ",\"MaxPrice\":" + QByteArray::number(outcome.MaxPrice, 'g', 12).toStdString();
        body += ",\"MinPrice\":" + QByteArray::number(outcome.MinPrice, 'g', 12).toStdString() + "}";
        ReplyText(res, std::move(body));
    });

    Get("/products/current", {}, [this](const Request& req, Response& res) {
        if (!CheckContext(req, res, true, true)) return;
        // Only the form of the store number is checked, here and in the single product call. The
        // reply does not depend on it, and an unknown store is not refused as it is for stock.
        if (!ParseInteger(Param(req, "store"), INT32_MIN, INT32_MAX))
            return Fail(res, 400, QStringLiteral("malformed parameter store"));
        const QString ids = Param(req, "ids");
        std::vector<const SampleProduct*> found;
        // Splitting an empty text gives one empty part, which would be refused as malformed. The
        // test lets an empty list of ids answer with an empty array instead.
        if (!ids.isEmpty()) {
            const QStringList parts = ids.split(QLatin1Char(','));
            if (parts.size() > 200) return Fail(res, 400, QStringLiteral("more than 200 ids"));
            for (const QString& part : parts) {
                const auto id = ParseInteger(part, 0, INT64_MAX);
                if (!id) return Fail(res, 400, QStringLiteral("malformed parameter ids"));
                // Unknown ids are skipped, so the reply can be shorter than the request. The order
                // follows the request, and an id sent twice comes back twice.
                if (const SampleProduct* p = catalogue_.FindProduct(*id)) found.push_back(p);
            }
        }
        ReplyProducts(res, found);
    });

    Post("/products/data", {}, [this](const Request& req, Response& res) {
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body), &parseError);
        const QJsonObject body = doc.object();
        // A whole number that fits a product number; anything else (a fraction,
        // 1e300) is not one.
        const qint64 id = body.value(QStringLiteral("ProductId")).toInteger(-1);
        const QString payload = body.value(QStringLiteral("Payload")).toString();
        // Text that is not JSON, or whose top level is not an object, leaves body empty. That is
        // harmless up to this point, because the defaults then apply and this one test refuses it.
        // The payload limit counts UTF-16 units, not bytes.
        if (!doc.isObject() || id < 0 || payload.isEmpty() || payload.size() > 2000)
            return Fail(res, 400, QStringLiteral("body is not a product data record"));
        if (!catalogue_.FindProduct(id)) return Fail(res, 404, QStringLiteral("no product %1").arg(id));
        Reply(res, QJsonObject{{QStringLiteral("Number1"), 1}, {QStringLiteral("Info1"), QStringLiteral("received")}});
    });

    // Product number in the path; a malformed one is a bad request, an unknown one is not found.
    auto product = [this](const std::string& text, Response& res) -> const SampleProduct* {
        const auto id = ParseInteger(QString::fromStdString(text), 0, INT64_MAX);
        if (!id) {
            Fail(res, 400, QStringLiteral("malformed product number"));
            return nullptr;
        }
        const SampleProduct* p = catalogue_.FindProduct(*id);
        if (!p) Fail(res, 404, QStringLiteral("no product %1").arg(*id));
        return p;
    };
    auto store = [this](const Request& req, Response& res) -> const SampleStore* {
        const auto id = ParseInteger(Param(req, "store"), INT32_MIN, INT32_MAX);
        if (!id) {
            Fail(res, 400, QStringLiteral("malformed parameter store"));
            return nullptr;
        }
        const SampleStore* s = catalogue_.FindStore(static_cast<int>(*id));
        if (!s) Fail(res, 404, QStringLiteral("no store %1").arg(*id));
        return s;
    };

    Get(R"(/products/([^/]+))", {"{product}"}, [product](const Request& req, Response& res) {
        if (!CheckContext(req, res, true, true)) return;
        if (!ParseInteger(Param(req, "store"), INT32_MIN, INT32_MAX))
            return Fail(res, 400, QStringLiteral("malformed parameter store"));
        if (const SampleProduct* p = product(req.matches[1], res)) Reply(res, p->Json);
    });

    // The second group can only be one of two fixed words, so nullptr keeps it readable in the
    // log, as in "/products/{product}/reviews".
    Get(R"(/products/([^/]+)/(reviews|questions))", {"{product}", nullptr},
        [this, product](const Request& req, Response& res) {
            if (!CheckContext(req, res, false, true)) return;
            const SampleProduct* p = product(req.matches[1], res);
            if (!p) return;
            const std::string kind = req.matches[2];
            int offset = 0;
            if (req.has_param("token")) {
                // The token is "<kind>:<offset>", sent back as Base64.
                const auto decoded = QByteArray::fromBase64Encoding(
                    QByteArray::fromStdString(req.get_param_value("token")), QByteArray::AbortOnBase64DecodingErrors);
                const QString token = QString::fromUtf8(*decoded);
                const QString prefix = QString::fromStdString(kind) + QLatin1Char(':');
                // The prefix ties a token to its list. "cmV2aWV3czo1" decodes to "reviews:5" and
                // gives offset 5, but the same token sent to the questions list lacks the
                // "questions:" prefix and is refused. The upper bound keeps the cast to int
                // lossless.
                const auto value =
                    token.startsWith(prefix) ? ParseInteger(token.mid(prefix.size()), 0, 100000) : std::nullopt;
                if (!decoded || !value) return Fail(res, 400, QStringLiteral("malformed page token"));
                offset = static_cast<int>(*value);
            }
            int next = -1;
            const QJsonArray items = kind == "reviews" ? catalogue_.ReviewsJson(*p, offset, &next)
                                                       : catalogue_.QuestionsJson(*p, offset, &next);
            // The token goes out as plain text, for example "reviews:5" after the first full page
            // of five, and the client encodes it before sending it back. On the last page next is
            // -1 and the token is a JSON null.
            const QJsonValue token =
                next < 0 ? QJsonValue(QJsonValue::Null)
                         : QJsonValue(QString::fromStdString(kind) + QLatin1Char(':') + QString::number(next));
            Reply(res, QJsonObject{{QStringLiteral("Items"), items}, {QStringLiteral("NextPageToken"), token}});
        });

    server_.Get(R"(/products/([^/]+)/(related|accessories|similar|bundle))",
                [this, product](const Request& req, Response& res) {
                    if (!CheckContext(req, res, true, true)) return;
                    if (const SampleProduct* p = product(req.matches[1], res))
                        ReplyProducts(res, catalogue_.RelatedProducts(*p, QString::fromStdString(req.matches[2])));
                });

    Get(R"(/products/([^/]+)/(stock|availability))", {"{product}", nullptr},
        [this, product, store](const Request& req, Response& res) {
            if (!CheckContext(req, res, true, true)) return;
            // The product is looked up before the store, so when both are wrong the reply reports
            // the product.
            const SampleProduct* p = product(req.matches[1], res);
            if (!p) return;
            const SampleStore* s = store(req, res);
            if (!s) return;
            Reply(res, req.matches[2] == "stock" ? catalogue_.StockJson(*p, *s) : catalogue_.AvailabilityJson(*p, *s));
        });

    Get("/lists/entries", {}, [this](const Request& req, Response& res) {
        if (!CheckContext(req, res, true, false)) return;
        Reply(res, catalogue_.EntriesJson(Param(req, "lang")));
    });

    Get("/stores", {}, [this](const Request& req, Response& res) {
        // The language came later to this call: without it the stores come in English.
        if (!CheckContext(req, res, req.has_param("lang"), true)) return;
        const QString region = Param(req, "region");
        const QString language = Param(req, "lang");
        QByteArray out = "[";
        for (const auto& s : catalogue_.Stores()) {
            if (s.Region != region) continue;
            // The size is 1 while only the opening bracket is there, so the comma is left out
            // before the first store that matches, wherever it stands in the list. A region
            // without stores gives "[]".
            if (out.size() > 1) out += ',';
            out += s.JsonIn(language);
        }
        Reply(res, out + ']');
    });

    Get("/categories", {}, [this](const Request& req, Response& res) {
        if (!CheckContext(req, res, true, false)) return;
        Reply(res, catalogue_.CategoriesJson());
    });

    Post("/lists/shared", {}, [this](const Request& req, Response& res) {
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body));
        const QJsonObject body = doc.object();
        const QString shareId = body.value(QStringLiteral("ShareId")).toString();
        static const QRegularExpression uuid(
            QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
        if (!doc.isObject() || !uuid.match(shareId).hasMatch())
            return Fail(res, 400, QStringLiteral("missing or malformed ShareId"));
        const QJsonArray entries = body.value(QStringLiteral("SharedEntries")).toArray();
        if (entries.size() > 500) return Fail(res, 400, QStringLiteral("more than 500 entries"));
        // ProductId must be a number, but Quantity is only refused when negative: a missing or
        // non-numeric one reads as 0 and passes. Without SharedEntries the loop has nothing to
        // check, and a list of 0 products is stored.
        for (const QJsonValue& entry : entries) {
            if (!entry.isObject() || !entry[QStringLiteral("ProductId")].isDouble() ||
                entry[QStringLiteral("Quantity")].toDouble(0) < 0)
                return Fail(res, 400, QStringLiteral("malformed entry"));
        }
        // The whole body is kept, including fields not checked here; only Info2 is overwritten,
        // with a text based on the real number of entries.
        QJsonObject stored = body;
        stored[QStringLiteral("Info2")] = QStringLiteral("Shared list, %1 products").arg(entries.size());
        QByteArray text = QJsonDocument(stored).toJson(QJsonDocument::Compact);
        {
            // The duplicate test, the limits and the insertion share one lock, so two requests
            // with the same id cannot both succeed and the byte total stays in step with the map.
            // The text is serialised before this block to keep the lock short.
            std::lock_guard lock(mutex_);
            // Ids that differ only in letter case name the same list, and reading lower-cases in
            // the same way. The stored text and the reply keep the spelling that was sent.
            const QString key = shareId.toLower();
            if (sharedLists_.count(key)) return Fail(res, 409, QStringLiteral("list exists already"));
            if (sharedLists_.size() >= kMaxSharedLists || sharedListBytes_ + text.size() > kMaxSharedListBytes)
                return Fail(res, 507, QStringLiteral("no room for more shared lists"));
            sharedListBytes_ += text.size();
            sharedLists_[key] = std::move(text);
        }
        Reply(res, QJsonObject{{QStringLiteral("ShareId"), shareId}}, 201);
    });

    Get(R"(/lists/shared/(.+))", {"{share-id}"}, [this](const Request& req, Response& res) {
        const QString key = QString::fromStdString(req.matches[1]).toLower();
        // Held until the reply is written, because Reply copies the text straight out of the map
        // entry.
        std::lock_guard lock(mutex_);
        const auto it = sharedLists_.find(key);
        if (it == sharedLists_.end()) return Fail(res, 404, QStringLiteral("no shared list"));
        Reply(res, it->second);
    });

    Get("/items/register", {}, [this](const Request& req, Response& res) {
        if (!req.has_param("number") || !req.has_param("code"))
            return Fail(res, 400, QStringLiteral("missing parameter number or code"));
        const QString number = Param(req, "number").trimmed();
        const QString code = Param(req, "code").trimmed();
        // Starts as 2, which stays when no card has the number. A wrong code gives 3, a blocked
        // card 4 and a match 1; only a match fills Item, which is null otherwise. All of these are
        // sent with HTTP status 200.
        int status = 2;
        QJsonValue item(QJsonValue::Null);
        for (const auto& card : catalogue_.Cards()) {
            if (card.Number != number) continue;
            // Tested before the code, so a blocked card reports 4 whether or not the code is
            // right.
            if (card.Blocked) {
                status = 4;
            } else if (card.Code != code) {
                status = 3;
            } else {
                status = 1;
                item = QJsonObject{{QStringLiteral("Info1"), card.Holder},
                                   {QStringLiteral("Info2"),
                                    card.Type == 2 ? QStringLiteral("Staff card") : QStringLiteral("Club card")},
                                   {QStringLiteral("Type"), card.Type},
                                   {QStringLiteral("Key"), card.Number},
                                   {QStringLiteral("Info3"), QStringLiteral("2029-12-31")},
                                   {QStringLiteral("Flag1"), true},
                                   {QStringLiteral("Flag2"), false}};
            }
        }
        Reply(res, QJsonObject{{QStringLiteral("Item"), item}, {QStringLiteral("Status"), status}});
    });

    Get("/items/current", {}, [this](const Request&, Response& res) { Reply(res, catalogue_.CurrentItemsJson()); });

    Get(R"(/app/status/([^/]+)/([^/]+))", {"{platform}", "{version}"}, [this](const Request& req, Response& res) {
        const auto version = ParseVersion(QString::fromStdString(req.matches[2]));
        if (!version) return Fail(res, 400, QStringLiteral("malformed version"));
        const auto [major, minor, patch] = *version;
        // The platform in the path is not read, so the answer is the same for each one. ShowAlert
        // is true for any 1.0 version, such as "1.0" or "1.0.7".
        Reply(res, QJsonObject{{QStringLiteral("UpdateRequired"), *version < minimumVersion_},
                               {QStringLiteral("ShowAlert"), major == 1 && minor == 0}});
    });

    Get(R"(/lookup/barcodes/(.*))", {"{barcode}"}, [this](const Request& req, Response& res) {
        const SampleProduct* p = catalogue_.FindByEan(QString::fromStdString(req.matches[1]));
        if (!p) return Fail(res, 404, QStringLiteral("unknown barcode"));
        Reply(res, QJsonObject{{QStringLiteral("Info1"), QString::number(p->Id)}, {QStringLiteral("Info2"), p->Name}});
    });

    Get(R"(/lookup/postcodes/(.*))", {"{postcode}"}, [this](const Request& req, Response& res) {
        const QString postcode = QString::fromStdString(req.matches[1]);
        for (const auto& s : catalogue_.Stores()) {
            // The pattern also accepts an empty postcode, and this test keeps it from matching a
            // store that has none. When several stores share a postcode, the first in catalogue
            // order answers.
            if (!postcode.isEmpty() && s.Postcode == postcode)
                return Reply(res, QJsonObject{{QStringLiteral("Info1"), s.Town}, {QStringLiteral("Info2"), s.Region}});
        }
        Fail(res, 404, QStringLiteral("unknown postcode"));
    });

    Post("/messages", {}, [this](const Request& req, Response& res) {
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body));
        const QJsonObject body = doc.object();
        const QJsonValue kind = body.value(QStringLiteral("Id"));
        // Id must be a whole number from 0 to 2. A fraction such as 1.5 makes toInt return the
        // default of -1 and is refused with the negative values.
        if (!doc.isObject() || !kind.isDouble() || kind.toInt(-1) < 0 || kind.toInt(-1) > 2)
            return Fail(res, 400, QStringLiteral("body is not a message record"));
        const QByteArray attachment = body.value(QStringLiteral("Info4")).toString().toLatin1();
        // The attachment is optional: an absent or empty one passes. It is only checked for being
        // Base64, since nothing of the message is kept except the count.
        if (!attachment.isEmpty() &&
            !QByteArray::fromBase64Encoding(attachment, QByteArray::AbortOnBase64DecodingErrors))
            return Fail(res, 400, QStringLiteral("attachment is not Base64"));
        {
            std::lock_guard lock(mutex_);
            ++messageCount_;
        }
        Reply(res,
              QJsonObject{{QStringLiteral("Status"), 202}, {QStringLiteral("Message"), QStringLiteral("received")}},
              202);
    });

    Post("/analytics", {}, [this](const Request& req, Response& res) {
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body));
        const QJsonObject body = doc.object();
        const QJsonValue hits = body.value(QStringLiteral("Hits"));
        const QJsonValue dropped = body.value(QStringLiteral("Dropped"));
        // Dropped may be left out and then counts as 0. If it is present it must be a whole number
        // of at least 0; 2.5 makes toInteger return -1 and is refused.
        if (!doc.isObject() || !body.value(QStringLiteral("TrackingId")).isString() || !hits.isArray() ||
            (!dropped.isUndefined() && (!dropped.isDouble() || dropped.toInteger(-1) < 0)))
            return Fail(res, 400, QStringLiteral("body is not an analytics batch"));
        const QJsonArray batch = hits.toArray();
        if (batch.size() > kMaxAnalyticsBatchHits) return Fail(res, 400, QStringLiteral("more than 1000 hits"));
        // Every hit is checked before any is stored, so one malformed hit refuses the batch as a
        // whole.
        for (const QJsonValue& hit : batch) {
            if (!hit.isObject() || !hit[QStringLiteral("Type")].isString())
                return Fail(res, 400, QStringLiteral("malformed hit"));
        }
        {
            std::lock_guard lock(mutex_);
            // A batch that would pass the limit is refused entirely, and its Dropped count is not
            // added either. Test and append share the lock, so batches arriving together cannot
            // exceed the limit between them.
            if (analyticsHits_.size() + batch.size() > kMaxAnalyticsHits)
                return Fail(res, 507, QStringLiteral("no room for more analytics hits"));
            for (const QJsonValue& hit : batch) analyticsHits_.append(hit);
            analyticsDropped_ += dropped.toInteger(0);
        }
        res.status = 204;
    });

    Get("/analytics", {}, [this](const Request&, Response& res) {
        // Both values are read under one lock, so the count and the hits belong to the same
        // moment.
        std::lock_guard lock(mutex_);
        Reply(res,
              QJsonObject{{QStringLiteral("Dropped"), analyticsDropped_}, {QStringLiteral("Hits"), analyticsHits_}});
    });

    Get(R"(/documents/(.+))", {"{document}"}, [this](const Request& req, Response& res) {
        const QByteArray bytes = catalogue_.DocumentBytes(QString::fromStdString(req.matches[1]));
        if (bytes.isEmpty()) return Fail(res, 404, QStringLiteral("unknown document"));
        res.set_content(bytes.toStdString(), "application/pdf");
    });

    Get(R"(/images/(.+))", {"{image}"}, [this](const Request& req, Response& res) {
        const auto it = images_.find(req.matches[1]);
        if (it == images_.end()) return Fail(res, 404, QStringLiteral("unknown image"));
        // images_ keeps only the bytes, so the content type has to be told from the name.
        const bool drawing = req.matches[1].str().ends_with(".svg");
        res.set_content(it->second, drawing ? "image/svg+xml" : "image/png");
    });
}

// Passes on the result of BindLoopback unchanged. Routes and images need no further setup here, as
// the constructor has done it.
int SampleService::Bind(int port) { return server_.BindLoopback(port); }

bool SampleService::Listen() { return server_.Serve(); }

void SampleService::Stop() { server_.Shutdown(); }

}  // namespace brevinkart::sample
