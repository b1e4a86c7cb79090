import '../global.css';

import { useFonts } from 'expo-font';
import { router, Stack } from 'expo-router';
import * as SplashScreen from 'expo-splash-screen';
import { StatusBar } from 'expo-status-bar';
import { useEffect, useState } from 'react';
import { GestureHandlerRootView } from 'react-native-gesture-handler';
import 'react-native-reanimated';

import NoticeHost from '@/components/NoticeHost';
import { ACCESS_TOKEN, getItem } from '@/services/storage';

SplashScreen.preventAutoHideAsync();

/** The start route: the signed-in home when a token is stored, else the introduction. */
export async function chooseStartRoute(): Promise<'/(tabs)' | '/(onboarding)'> {
  const token = await getItem(ACCESS_TOKEN);
  return token ? '/(tabs)' : '/(onboarding)';
}

export default function RootLayout() {
  const [fontsLoaded] = useFonts({
    Outfit_400Regular: require('@expo-google-fonts/outfit/Outfit_400Regular.ttf'),
    Outfit_700Bold: require('@expo-google-fonts/outfit/Outfit_700Bold.ttf'),
  });
  const [ready, setReady] = useState(false);

  useEffect(() => {
    if (fontsLoaded) {
      setReady(true);
      SplashScreen.hideAsync();
    }
  }, [fontsLoaded]);

  useEffect(() => {
    if (!ready) return;
    chooseStartRoute()
      .then((route) => router.replace(route))
      .catch((error: unknown) => {
        console.error('Error during navigation initialization:', error);
      });
  }, [ready]);

  if (!fontsLoaded || !ready) {
    return null;
  }

  return (
    <GestureHandlerRootView style={{ flex: 1 }}>
      <Stack>
        <Stack.Screen name="(onboarding)" options={{ headerShown: false }} />
        <Stack.Screen name="(quiz)" options={{ headerShown: false }} />
        <Stack.Screen name="(tabs)" options={{ headerShown: false }} />
        <Stack.Screen name="(auth)" options={{ headerShown: false }} />
        <Stack.Screen name="+not-found" />
      </Stack>
      <StatusBar style="dark" />
      <NoticeHost />
    </GestureHandlerRootView>
  );
}
