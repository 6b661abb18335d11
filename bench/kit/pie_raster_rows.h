#pragma once
// Benchmark rows of the pie compositor (kit/pie_raster.h).
void registerPieRasterRows();
