# The Debian packages the build needs, shared by ./run and ./test. fonts-dejavu-core is the
# font the windows fall back to where "Tahoma" is missing; the data tests measure every text
# of the database in it, so they need it installed. libxcb1-dev: the window program asks the X
# server before Qt does. libtesseract-dev, libleptonica-dev and the German model tesseract-ocr-deu
# read a picture of a label (src/picture).
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev fonts-dejavu-core
  libtesseract-dev libleptonica-dev tesseract-ocr-deu)
# desktop-file-utils and appstream validate the packaging files; dpkg-dev (dpkg-shlibdeps)
# and file let cpack work out the Debian package's dependencies; lintian checks the package
# and man-db renders the manual page; clang-format checks the sources' format and clang-tidy
# their code (.clang-tidy);
# g++-aarch64-linux-gnu compiles the Qt-free core for arm64. xvfb, openbox, xdotool and
# x11-utils run the windows under a real window manager (tests/ui/window_manager_test.cpp).
# libqt6svg6 draws the program's icon, as it does for the package, which depends on it.
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev xauth desktop-file-utils appstream dpkg-dev file lintian man-db
  clang-format clang-tidy g++-aarch64-linux-gnu xvfb openbox xdotool x11-utils libqt6svg6)
# scripts/screenshots: a virtual X server, a way to type into the window and to save it.
SCREENSHOT_PACKAGES=(xvfb xauth xdotool xclip imagemagick)
# bench/render_label_pictures.py draws label pictures in several fonts; the picture bench
# compares with the tesseract command.
PICTURE_PACKAGES=(python3-pil fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-freefont-ttf tesseract-ocr)
