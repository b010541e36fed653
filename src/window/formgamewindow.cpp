#include "formgamewindow.h"
