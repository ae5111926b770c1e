// The 2009 SDK declares the dialog initialisation on CAcUiDialog as well.
#include <gtest/gtest.h>

#include <type_traits>

#include "gui/host_dialogs.h"

static_assert(HOSTCAD_SDK_FLAVOUR == 2009);
static_assert(std::is_same_v<decltype(&CAcUiDialog::OnInitDialog), BOOL (CAcUiDialog::*)()>);

TEST(SdkFlavour, Sdk2009InitialisesThroughCAcUiDialog) { SUCCEED(); }
