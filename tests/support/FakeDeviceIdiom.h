/*
 * Answers with a public field, so a test can pick the device kind at construction or change it
 * later.
 */
#pragma once

#include "toolkit/device/DeviceIdiom.h"

namespace testsupport {

class FakeDeviceIdiom : public toolkit::IDeviceIdiom {
public:
    explicit FakeDeviceIdiom(toolkit::DeviceIdiom idiom = toolkit::DeviceIdiom::Phone) : Value(idiom) {}
    toolkit::DeviceIdiom Idiom() const override { return Value; }

    toolkit::DeviceIdiom Value;
};

}  // namespace testsupport
