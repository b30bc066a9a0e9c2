#pragma once

#include <QPrinter>
