// The map service the map page loads as its script API: the objects the page uses (Map,
// Marker, Polyline, LatLng, Size, Point, MapTypeId), drawn with Leaflet from beside this
// script. Tiles come from the page address's "tiles" template (http or https only) with its
// "attribution"; without one the map is a plain background that still shows marker, track
// and zoom. When Leaflet has loaded, the function named by this script's "callback=" runs.
(function () {
    "use strict";
    var self = document.currentScript;
    var here = self ? self.src : "";
    var query = new URLSearchParams(here.indexOf("?") >= 0 ? here.substring(here.indexOf("?") + 1) : "");
    var page = new URLSearchParams(window.location.search);

    function besideMe(path) {
        return new URL(path, here).href;
    }

    // "res:/PNG/#195" would lose its "#195" as a fragment before any server saw it.
    function resolveIcon(url) {
        return /^res:/i.test(url) ? url.replace(/#/g, "%23") : url;
    }

    function number(value) {
        var n = Number(value);
        if (!isFinite(n))
            throw new Error("not a coordinate: " + value);
        return n;
    }

    function LatLng(lat, lng) {
        this._lat = Number(lat);
        this._lng = Number(lng);
    }
    LatLng.prototype.lat = function () { return this._lat; };
    LatLng.prototype.lng = function () { return this._lng; };
    LatLng.prototype.toLeaflet = function () { return [number(this._lat), number(this._lng)]; };

    function Size(width, height) {
        this.width = width;
        this.height = height;
    }

    function Point(x, y) {
        this.x = x;
        this.y = y;
    }

    function tileLayer() {
        var template = page.get("tiles") || "";
        if (!/^https?:\/\//i.test(template))
            return null;
        return L.tileLayer(template, { attribution: page.get("attribution") || "", maxZoom: 19 });
    }

    function Map(element, options) {
        // A second map on the same element takes its place.
        if (element._shimMap)
            element._shimMap._leaflet.remove();
        element._shimMap = this;
        this._leaflet = L.map(element, {
            center: options.center.toLeaflet(),
            zoom: options.zoom,
            zoomControl: true,
            attributionControl: true,
            fadeAnimation: false,
            zoomAnimation: false,
            markerZoomAnimation: false
        });
        this._leaflet.attributionControl.setPrefix("");
        var tiles = tileLayer();
        if (tiles)
            tiles.addTo(this._leaflet);
        // The page resizes its element (change_screen); the map follows, keeping its centre.
        var leaflet = this._leaflet;
        if (window.ResizeObserver)
            new ResizeObserver(function () { leaflet.invalidateSize({ animate: false }); }).observe(element);
    }
    Map.prototype.getZoom = function () { return this._leaflet.getZoom(); };
    Map.prototype.setZoom = function (zoom) { this._leaflet.setZoom(zoom, { animate: false }); };
    Map.prototype.setCenter = function (latLng) { this._leaflet.setView(latLng.toLeaflet(), this._leaflet.getZoom(), { animate: false }); };
    Map.prototype.getCenter = function () {
        var c = this._leaflet.getCenter();
        return new LatLng(c.lat, c.lng);
    };

    // What Marker and Polyline share: one Leaflet layer on at most one map.
    function Overlay() { }
    Overlay.prototype.setMap = function (map) {
        if (this._on)
            this._layer.remove();
        this._on = map || null;
        if (this._on)
            this._layer.addTo(this._on._leaflet);
    };
    Overlay.prototype.getMap = function () { return this._on || null; };

    function Marker(options) {
        var icon = options.icon || {};
        var size = icon.scaledSize || new Size(24, 24);
        var anchor = icon.anchor || new Point(size.width / 2, size.height / 2);
        this._layer = L.marker(options.position.toLeaflet(), {
            icon: L.icon({ iconUrl: resolveIcon(icon.url || ""), iconSize: [size.width, size.height], iconAnchor: [anchor.x, anchor.y] }),
            draggable: !!options.draggable,
            interactive: false,
            keyboard: false
        });
        this._on = null;
        if (options.map && options.visible !== false)
            this.setMap(options.map);
    }
    Marker.prototype = Object.create(Overlay.prototype);
    Marker.prototype.getPosition = function () {
        var p = this._layer.getLatLng();
        return new LatLng(p.lat, p.lng);
    };

    function Polyline(options) {
        this.strokeWeight = options.strokeWeight;
        this._layer = L.polyline((options.path || []).map(function (p) { return p.toLeaflet(); }), {
            color: options.strokeColor,
            opacity: options.strokeOpacity,
            weight: options.strokeWeight,
            interactive: false
        });
        this._on = null;
        if (options.map)
            this.setMap(options.map);
    }
    Polyline.prototype = Object.create(Overlay.prototype);

    function ready() {
        window.google = window.google || {};
        window.google.maps = {
            Map: Map,
            Marker: Marker,
            Polyline: Polyline,
            LatLng: LatLng,
            Size: Size,
            Point: Point,
            MapTypeId: { ROADMAP: "roadmap" }
        };
        var name = query.get("callback") || "";
        if (/^[A-Za-z_$][A-Za-z0-9_$]*$/.test(name) && typeof window[name] === "function")
            window[name]();
    }

    var style = document.createElement("link");
    style.rel = "stylesheet";
    style.href = besideMe("../../leaflet/leaflet.css");
    document.head.appendChild(style);
    var library = document.createElement("script");
    library.src = besideMe("../../leaflet/leaflet.js");
    library.onload = ready;
    document.head.appendChild(library);
})();
