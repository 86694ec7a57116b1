# The Debian packages the build needs, shared by ./run and ./test.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev fonts-dejavu-core)
# desktop-file-utils and appstream validate the packaging files; dpkg-dev (dpkg-shlibdeps)
# and file let cpack work out the Debian package's dependencies; lintian checks the package
# and man-db renders the manual page.
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev xauth desktop-file-utils appstream dpkg-dev file lintian man-db)
# scripts/screenshots: a virtual X server, a way to type into the window and to save it.
SCREENSHOT_PACKAGES=(xvfb xauth xdotool imagemagick)
