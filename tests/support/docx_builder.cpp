#include "support/docx_builder.h"
