#pragma once
// Helpers shared by the numerics tests.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "common/numerics/Matrix.h"

namespace numerics_test {

// Runs f and checks that it throws exactly the exception type E (not a sibling kind) with the
// given message (any message when `message` is null).
template <class E, class F>
void ExpectThrowWith(F&& f, const char* message, const std::string& context = {}) {
    try {
        f();
        ADD_FAILURE() << context << ": no exception, expected " << typeid(E).name();
    } catch (const E& e) {
        EXPECT_EQ(typeid(e), typeid(E)) << context << ": thrown " << typeid(e).name();
        if (message != nullptr) {
            EXPECT_STREQ(e.what(), message) << context;
        }
    } catch (const std::exception& e) {
        ADD_FAILURE() << context << ": wrong exception " << typeid(e).name() << ": " << e.what();
    }
}

inline LinearAlgebra::Matrix M(int rows, int cols, std::initializer_list<double> values) {
    return LinearAlgebra::Matrix::Create(rows, cols, values);
}

inline std::vector<double> Values(const LinearAlgebra::Matrix& m) { return {m.begin(), m.end()}; }

}  // namespace numerics_test
