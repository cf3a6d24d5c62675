#pragma once

#include <QString>

namespace brevinkart {

// Fixed texts of the core that the shared application reads. Each is built once, on first use.
class ConstantTexts {
public:
    static const QString& Text1();
    static const QString& Text2();
    static const QString& Text3();
    static const QString& Text4();
    static const QString& Text5();
    static const QString& Text6();
    static const QString& Text7();
    static const QString& Text8();
    static const QString& Text9();
    static const QString& Text10();
    static const QString& Text11();
    static const QString& Text12();
    static const QString& Text13();
    static const QString& Text14();
    static const QString& Text15();
    static const QString& Text16();
    static const QString& Text17();
    static const QString& Text18();
};

}  // namespace brevinkart
