// The settings logic tests again, on the system's profile functions.
#include <gtest/gtest.h>

#include "settings/system_profile_store.h"
#include "settings_backends.h"

INSTANTIATE_TEST_SUITE_P(System, SettingsLogic,
                         testing::Values(ProfileBackend{"SystemProfileStore",
                                                        [](const std::string& path) -> std::unique_ptr<ProfileStore> {
                                                            return std::make_unique<SystemProfileStore>(path);
                                                        }}),
                         BackendName);
