/*
 * Holds the fixed texts as function-local statics, one per accessor. An accessor builds its text
 * on its first call and afterwards returns a reference to that same object, so no initialisation
 * step has to run before the texts are read.
 */
#include "core/services/ConstantTexts.h"

namespace brevinkart {

const QString& ConstantTexts::Text1() {
    // Initialised when control first gets here, which C++ makes thread-safe. A static initialiser
    // in another source file can therefore call the accessor without depending on the order in
    // which files are initialised.
    static const QString text = QStringLiteral("core-text-01");
    // The reference stays valid until static objects are destroyed at program exit. Code that may
    // run during that phase needs its own copy.
    return text;
}

const QString& ConstantTexts::Text2() {
    // QStringLiteral lays out the characters at compile time, so even the first call allocates no
    // text buffer.
    static const QString text = QStringLiteral("core-text-02");
    return text;
}

const QString& ConstantTexts::Text3() {
    static const QString text = QStringLiteral("core-text-03");
    return text;
}

const QString& ConstantTexts::Text4() {
    static const QString text = QStringLiteral("core-text-04");
    return text;
}

const QString& ConstantTexts::Text5() {
    static const QString text = QStringLiteral("core-text-05");
    return text;
}

const QString& ConstantTexts::Text6() {
    static const QString text = QStringLiteral("core-text-06");
    return text;
}

const QString& ConstantTexts::Text7() {
    static const QString text = QStringLiteral("core-text-07");
    return text;
}

const QString& ConstantTexts::Text8() {
    static const QString text = QStringLiteral("core-text-08");
    return text;
}

const QString& ConstantTexts::Text9() {
    static const QString text = QStringLiteral("core-text-09");
    return text;
}

const QString& ConstantTexts::Text10() {
    static const QString text = QStringLiteral("core-text-10");
    return text;
}

const QString& ConstantTexts::Text11() {
    static const QString text = QStringLiteral("core-text-11");
    return text;
}

const QString& ConstantTexts::Text12() {
    static const QString text = QStringLiteral("core-text-12");
    return text;
}

const QString& ConstantTexts::Text13() {
    static const QString text = QStringLiteral("core-text-13");
    return text;
}

const QString& ConstantTexts::Text14() {
    static const QString text = QStringLiteral("core-text-14");
    return text;
}

const QString& ConstantTexts::Text15() {
    static const QString text = QStringLiteral("core-text-15");
    return text;
}

const QString& ConstantTexts::Text16() {
    static const QString text = QStringLiteral("core-text-16");
    return text;
}

const QString& ConstantTexts::Text17() {
    static const QString text = QStringLiteral("core-text-17");
    return text;
}

// The accessors share no state, so one can be changed without touching the others.
const QString& ConstantTexts::Text18() {
    static const QString text = QStringLiteral("core-text-18");
    return text;
}

}  // namespace brevinkart
