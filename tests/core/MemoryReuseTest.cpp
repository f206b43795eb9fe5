#include "model/MemoryReuse.h"

#include <gtest/gtest.h>

// The program restarts itself once with the huge-page setting added to the tunables it was
// given; a setting already there (the user's own, or the one added by the first start) is
// kept as it is, so there is never a second restart.
TEST(MemoryReuse, TheHugePageSettingIsAddedOnceAndAUsersChoiceStands) {
  const struct {
    const char* given;
    const char* wanted;
  } cases[] = {
      {"", "glibc.malloc.hugetlb=1"},
      {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
      {"glibc.malloc.hugetlb=0", "glibc.malloc.hugetlb=0"},
      {"glibc.malloc.hugetlb=1", "glibc.malloc.hugetlb=1"},
  };
  for (const auto& c : cases) {
    const std::string once = MemoryReuse::TunablesWithHugePages(c.given);
    EXPECT_EQ(once, c.wanted) << c.given;
    EXPECT_EQ(MemoryReuse::TunablesWithHugePages(once), once) << c.given;
  }
}
