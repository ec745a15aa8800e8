pairline_fuzz(fuzz_gif SOURCES GifFuzz.cpp LINK pairline_imaging)
pairline_fuzz(fuzz_gif_lzw SOURCES GifLzwFuzz.cpp LINK pairline_imaging)
