#include <dlfcn.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Keep the GL driver mapped until exit so the leak checker can name the driver's own start-up allocations,
  // which tools/lsan.supp then leaves out.
  for (const char* lib : {"libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                          "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
