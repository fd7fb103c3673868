#pragma once
#include <gtest/gtest.h>

#include <string>

// Names each row of a parameterised table after its `name` field.
struct RowName {
    template <typename Row>
    std::string operator()(const testing::TestParamInfo<Row>& info) const {
        return info.param.name;
    }
};
