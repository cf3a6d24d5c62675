// Copying a store-shaped record into its display copy: the object mapper
// against the same copy written out by hand.
#include <benchmark/benchmark.h>

#include <QList>
#include <QString>
#include <memory>

#include "toolkit/mapping/ObjectMapper.h"

namespace mapperbench {

// Q_GADGET and the MEMBER properties make the fields readable and writable by name through Qt's
// meta-object, without QObject as a base. The moc output is included at the end of this file
// because the types are declared in a source file.
struct Coordinate {
    Q_GADGET
    Q_PROPERTY(double Latitude MEMBER Latitude)
    Q_PROPERTY(double Longitude MEMBER Longitude)
public:
    double Latitude = 0, Longitude = 0;
    bool operator==(const Coordinate&) const = default;
};

// The source of the copy. Its eleven properties have the same names and types in ShopRow; a new
// field needs a property line as well as a member to be visible through the meta-object.
struct Shop {
    Q_GADGET
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString Info1 MEMBER Info1)
    Q_PROPERTY(QString Info2 MEMBER Info2)
    Q_PROPERTY(QString Info3 MEMBER Info3)
    Q_PROPERTY(QString Phone MEMBER Phone)
    Q_PROPERTY(QList<QString> WeeklyHours MEMBER WeeklyHours)
    Q_PROPERTY(std::shared_ptr<Coordinate> Position MEMBER Position)
    Q_PROPERTY(QString Info4 MEMBER Info4)
    Q_PROPERTY(QString Info5 MEMBER Info5)
    Q_PROPERTY(double Distance MEMBER Distance)
public:
    int Id = 0;
    QString Name, Info1, Info2, Info3, Phone;
    QList<QString> WeeklyHours;
    std::shared_ptr<Coordinate> Position;
    QString Info4, Info5;
    double Distance = 0;
};

// The target of the copy: the eleven properties of Shop and two more, DistanceText and Status,
// which have no counterpart there.
struct ShopRow {
    Q_GADGET
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString Info1 MEMBER Info1)
    Q_PROPERTY(QString Info2 MEMBER Info2)
    Q_PROPERTY(QString Info3 MEMBER Info3)
    Q_PROPERTY(QString Phone MEMBER Phone)
    Q_PROPERTY(QList<QString> WeeklyHours MEMBER WeeklyHours)
    Q_PROPERTY(std::shared_ptr<Coordinate> Position MEMBER Position)
    Q_PROPERTY(QString Info4 MEMBER Info4)
    Q_PROPERTY(QString Info5 MEMBER Info5)
    Q_PROPERTY(double Distance MEMBER Distance)
    Q_PROPERTY(QString DistanceText MEMBER DistanceText)
    Q_PROPERTY(int Status MEMBER Status)
public:
    int Id = 0;
    QString Name, Info1, Info2, Info3, Phone;
    QList<QString> WeeklyHours;
    std::shared_ptr<Coordinate> Position;
    QString Info4, Info5;
    double Distance = 0;
    QString DistanceText;
    // HandCopy does not assign this or DistanceText, so its rows keep 4 and an empty text.
    int Status = 4;
};

}  // namespace mapperbench

namespace object_mapper_bench {

using namespace mapperbench;

// Fills each field of Shop, so no copy is of an empty string, an empty list or a null pointer; the
// weekly hours hold seven equal entries.
Shop Sample() {
    Shop shop;
    shop.Id = 17;
    shop.Name = "Storgata";
    shop.Info1 = shop.Info2 = shop.Info3 = "info";
    shop.Phone = "+47 22 00 00 00";
    shop.WeeklyHours = QList<QString>(7, "10:00-20:00");
    shop.Position = std::make_shared<Coordinate>(Coordinate{59.91, 10.75});
    shop.Info4 = shop.Info5 = "more";
    shop.Distance = 1.25;
    return shop;
}

// The baseline: one assignment for each field of Shop. Qt strings and lists are implicitly shared,
// so these assignments raise reference counts and copy no characters or elements.
void HandCopy(benchmark::State& state) {
    const Shop shop = Sample();
    for (auto _ : state) {
        ShopRow row;
        row.Id = shop.Id;
        row.Name = shop.Name;
        row.Info1 = shop.Info1;
        row.Info2 = shop.Info2;
        row.Info3 = shop.Info3;
        row.Phone = shop.Phone;
        row.WeeklyHours = shop.WeeklyHours;
        // Copies the pointer only: the row and the shop then share one Coordinate.
        row.Position = shop.Position;
        row.Info4 = shop.Info4;
        row.Info5 = shop.Info5;
        row.Distance = shop.Distance;
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(HandCopy);

void MapperCopy(benchmark::State& state) {
    toolkit::ObjectMapper mapper;
    // The pair of types is registered once before the loop, so the timed part is the Map call and
    // the row's destruction, against the same row lifetime in HandCopy.
    mapper.Register<Shop, ShopRow>();
    const Shop shop = Sample();
    for (auto _ : state) {
        ShopRow row = mapper.Map<ShopRow>(shop);
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(MapperCopy);

}  // namespace object_mapper_bench


#include "ObjectMapperBench.moc"
