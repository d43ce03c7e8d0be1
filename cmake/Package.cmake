# The Debian package: `cpack -G DEB` in the build folder (or
# `cpack --config build/CPackConfig.cmake -B OUT`). Installs under /usr; the
# shared libraries the programs link are declared by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KV_SHARE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "KAVRO tools team <kavro-tools@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "data preparation and results plots for KAVRO dredged fill simulations")
# Below the summary line; CPack indents the lines and marks the empty ones.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Three programs around the KAVRO simulation of the filling of a confined
dredged material placement area (consolidation, secondary compression and
desiccation of the fill and its compressible foundation).

vardelo is a full-screen 80 x 25 text-mode program that creates, edits and
checks KAVRO input data files and restart data files, converts MERVALO data
files and loads typical values from material, desiccation and climate
databases.

sketran plots the three results files of a KAVRO run in the terminal, or
writes the frames as PNG or SVG files, the run as an animated GIF and the
curves as CSV files.

kvi checks data files from the command line (findings as text, JSON or CI
annotations), shows and compares their problems, converts them to and from
JSON and changes their values from scripts.

The kavro Python module reads, checks and writes data files and reads the
results files into NumPy arrays.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The kavro Python module is built for the Python 3 it was built with.
if(KV_PYTHON)
  math(EXPR kv_python_next "${PYTHON_VERSION_MINOR} + 1")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "python3 (>= ${PYTHON_VERSION_MAJOR}.${PYTHON_VERSION_MINOR}), python3 (<< ${PYTHON_VERSION_MAJOR}.${kv_python_next}), python3-numpy")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
