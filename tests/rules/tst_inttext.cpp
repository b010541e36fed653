#include "fakes.h"
#include <gtest/gtest.h>
