#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace {

// The status tools/run-tests gives a sanitizer report through ASAN_OPTIONS, UBSAN_OPTIONS
// and LSAN_OPTIONS.
constexpr int kSanitizerStatus = 86;

// Each fault is hidden from the optimizer behind a volatile, so it happens at run time.
void ReadPastTheEnd() {
  volatile int at = 4;
  int* block = new int[4];
  volatile int read = block[at];
  (void)read;
  delete[] block;
}

void OverflowASignedInteger() {
  volatile int big = std::numeric_limits<int>::max();
  volatile int sum = big + 1;
  (void)sum;
}

void ConvertAnOutOfRangeNumber() {
  volatile double huge = 1e10;
  volatile int converted = static_cast<int>(huge);
  (void)converted;
}

void LoseABlock() {
  volatile void* lost = std::malloc(64);
  lost = nullptr;
  (void)lost;
  std::exit(0);  // the leak check runs at exit
}

TEST(SanitizerReports, ExitWithAStatusOfTheirOwn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ReadPastTheEnd(), testing::ExitedWithCode(kSanitizerStatus), "heap-buffer-overflow")
      << "run the suite through tools/run-tests, which sets the sanitizers' exit status";
  EXPECT_EXIT(OverflowASignedInteger(), testing::ExitedWithCode(kSanitizerStatus),
              "signed integer overflow");
  EXPECT_EXIT(ConvertAnOutOfRangeNumber(), testing::ExitedWithCode(kSanitizerStatus),
              "outside the range of representable values");
  EXPECT_EXIT(LoseABlock(), testing::ExitedWithCode(kSanitizerStatus), "detected memory leaks");
}

}  // namespace
