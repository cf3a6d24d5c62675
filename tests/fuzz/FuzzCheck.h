#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QVariant>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "toolkit/json/JsonSerializer.h"

namespace fuzzing {

// Stops the run as a finding: a fuzzer keeps the input that led here.
[[noreturn]] inline void Fail(const char* what, const QByteArray& detail = {}) {
    std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, detail.left(2000).constData());
    std::abort();
}

// Reads the text as `type`; a text the reader refuses must fail with
// JsonError and nothing else. What it accepts, written and read again, must
// write the same text again.
inline void CheckJsonRoundTrip(const toolkit::JsonSerializer& json, const QByteArray& text, QMetaType type) {
    QVariant value;
    try {
        value = json.FromJson(text, type);
    } catch (const toolkit::JsonError&) {
        return;
    } catch (const std::exception& error) {
        Fail("reading failed with something other than JsonError", error.what());
    }
    try {
        const QByteArray first = json.ToJson(value);
        const QByteArray second = json.ToJson(json.FromJson(first, type));
        if (first != second) Fail("write, read, write changed the text", first + "\n---\n" + second);
    } catch (const std::exception& error) {
        Fail("writing or reading back what was read failed", error.what());
    }
}

}  // namespace fuzzing
