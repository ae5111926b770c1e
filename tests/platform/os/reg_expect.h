// Expectations on registry and system error numbers that show the error's name on failure.
#pragma once

#include <gtest/gtest.h>

#include "os/error_names.h"
#include "os/wintypes.h"

inline ::testing::AssertionResult sameError(const char* expectedText, const char* actualText, long expected,
                                            long actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualText << " gave " << platform::errorName(static_cast<DWORD>(actual))
                                       << ", expected " << platform::errorName(static_cast<DWORD>(expected));
}

#define EXPECT_ERROR(expected, actual) EXPECT_PRED_FORMAT2(sameError, expected, actual)
#define ASSERT_ERROR(expected, actual) ASSERT_PRED_FORMAT2(sameError, expected, actual)
