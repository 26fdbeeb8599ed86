/*
 * Loads text resources by name from a test folder; a name that is missing, empty or points outside
 * it gives an empty string.
 */
#include "platform/storage/TextResource.hpp"

#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "support/TempDataFolder.hpp"

TEST(TextResource, ByNameWithOrWithoutExtensionAndSafeFallbacks) {
    bc::setLogToStderr(false);
    TempDataFolder dir;
    bc::TextResource::setFolderForTesting(dir.path());
    dir.write("Dialog_1.txt", "line one\nline two\n");
    dir.write("plain", "p");
    EXPECT_EQ(bc::TextResource::load("Dialog_1"), "line one\nline two\n");
    EXPECT_EQ(bc::TextResource::load("Dialog_1.txt"), "line one\nline two\n");
    // This file has no extension on disk, so the name must also be tried as given.
    EXPECT_EQ(bc::TextResource::load("plain"), "p");
    EXPECT_EQ(bc::TextResource::load("missing"), "");
    EXPECT_EQ(bc::TextResource::load("../etc/passwd"), "");
    EXPECT_EQ(bc::TextResource::load("/etc/passwd"), "");
    EXPECT_EQ(bc::TextResource::load(""), "");
    // The folder setting is static and dir is about to go, so it must not keep pointing there.
    bc::TextResource::setFolderForTesting("");
    bc::setLogToStderr(true);
}
