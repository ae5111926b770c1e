// The 2007 SDK declares the dialog initialisation on CAdUiBaseDialog only.
#include <gtest/gtest.h>

#include <type_traits>

#include "gui/host_dialogs.h"

static_assert(HOSTCAD_SDK_FLAVOUR == 2007);
static_assert(std::is_same_v<decltype(&CAcUiDialog::OnInitDialog), BOOL (CAdUiBaseDialog::*)()>);

TEST(SdkFlavour, Sdk2007InitialisesThroughTheBaseDialog) { SUCCEED(); }
